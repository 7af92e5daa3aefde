/*
 * Turns main.ini into a Settings value and converts stored colour numbers. loadSettings starts
 * from the defaults in the struct and overwrites the fields through two small readers, one for
 * text stored as is and one for scrambled text that passes through decodeValue. Colours stay text
 * in Settings until colourFromSetting is asked to convert one.
 */
#include "storage/Settings.h"

#include "storage/Errors.h"
#include "storage/IniFile.h"
#include "storage/ValueCodec.h"

using namespace Qt::StringLiterals;

namespace zr {

QString settingsPath(const QString& programFolder) {
    return programFolder + u"/main.ini"_s;
}

Settings loadSettings(const QString& iniPath, const QDate& today) {
    const IniFile ini(iniPath);
    Settings s;
    const auto plain = [&](const QString& section, const QString& key, QString& field) {
        // The field's present value doubles as the fallback, so a default has to be in the field
        // before this runs.
        field = ini.value(section, key, field);
    };
    // An absent scrambled key keeps its plain default; only stored text is decoded.
    const auto scrambled = [&](const QString& section, const QString& key, QString& field) {
        if (ini.contains(section, key)) {
            try {
                field = decodeValue(ini.value(section, key));
            } catch (const InputError& error) {
                // The codec knows the value only; the user needs to know where it is.
                throw InputError(iniPath + u" ["_s + section + u"] "_s + key + u": "_s +
                                 error.message());
            }
        }
    };
    const QString main = u"main"_s;
    const QString config = u"config"_s;
    scrambled(main, u"news_url"_s, s.news_url);
    scrambled(main, u"anwser_url"_s, s.anwser_url);
    scrambled(main, u"ftp_url"_s, s.ftp_url);
    scrambled(config, u"po_url1"_s, s.po_url1);
    scrambled(config, u"user_pid"_s, s.user_pid);
    plain(config, u"auto_time"_s, s.auto_time);
    plain(config, u"e_time_total"_s, s.exam_minutes);
    plain(config, u"beep"_s, s.beep);
    plain(config, u"user_logon"_s, s.user_logon);
    // Has to come before the read below, which takes it as the fallback; the other way round,
    // today would overwrite the stored date.
    s.update_before_time = today.toString(u"yyyy-MM-dd"_s);
    plain(config, u"update_before_time"_s, s.update_before_time);
    plain(config, u"update_days"_s, s.update_days);
    plain(config, u"program_frame"_s, s.program_frame);
    plain(config, u"static_bar_color"_s, s.static_bar_color);
    return s;
}

std::optional<quint32> colourFromSetting(const QString& text) {
    const QString trimmed = text.trimmed();
    bool ok = false;
    const qlonglong value =
        trimmed.startsWith(u'$') ? trimmed.mid(1).toLongLong(&ok, 16) : trimmed.toLongLong(&ok, 10);
    if (!ok || value < 0 || value > 0xFFFFFFFFLL) {
        return std::nullopt;
    }
    const auto bgr = quint32(value);
    const quint32 red = bgr & 0xFF;
    const quint32 green = (bgr >> 8) & 0xFF;
    const quint32 blue = (bgr >> 16) & 0xFF;
    // "$ff0000" gives red 0, green 0 and blue 0xFF, so the result is 0x0000FF. Bits above the
    // lowest 24 pass the range check but are dropped here: "$1000000" ends as 0.
    return (red << 16) | (green << 8) | blue;
}

}  // namespace zr
