#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace zr {

/// The settings of one run, read once from main.ini and handed to whoever needs them.
/// Scrambled keys hold their decoded text here; the rest is the stored text as is.
struct Settings {
    QString news_url = QStringLiteral("no");
    QString anwser_url = QStringLiteral("no");
    QString ftp_url = QStringLiteral("no");
    QString po_url1;
    QString auto_time = QStringLiteral("30");
    QString exam_minutes = QStringLiteral("120");  ///< key e_time_total
    QString beep = QStringLiteral("0");
    QString user_logon = QStringLiteral("F");
    QString user_pid;  ///< the bank's password
    QString update_before_time;
    QString update_days = QStringLiteral("30");
    QString program_frame = QStringLiteral("$ff0000");
    QString static_bar_color = QStringLiteral("$ff0000");
};

/// Path of the settings file inside a program folder.
QString settingsPath(const QString& programFolder);

/// Reads every key with its default; `today` stands in for a missing update_before_time.
/// Throws InputError when a scrambled key holds a pair that is not hexadecimal.
Settings loadSettings(const QString& iniPath, const QDate& today);

/// A colour setting as 0xRRGGBB. Stored values are decimal or hexadecimal after "$" with red
/// in the lowest byte (so "$ff0000" is blue); nullopt for text that is no such number.
std::optional<quint32> colourFromSetting(const QString& text);

}  // namespace zr
