/*
 * Keeps a settings file in a SimpleIni object between one read and an explicit write. The
 * constructor loads the whole file, lookups and changes then work on memory, and save() formats
 * everything back to the same path. A change that is not followed by save() is lost with the
 * object. Text crosses into and out of the library as UTF-8.
 */
#include "storage/IniFile.h"

// Only the char interface is used, with UTF-8 on both sides; no wide-character converter.
#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <QFile>
#include <QSaveFile>

#include "storage/Errors.h"

using namespace Qt::StringLiterals;

namespace zr {

struct IniFile::Impl {
    // With multiKey off a key holds one value, so setting it replaces the old value instead of
    // adding a second line.
    CSimpleIniA ini{/*unicode=*/true, /*multiKey=*/false, /*multiLine=*/false};
};

IniFile::IniFile(QString path) : m_path(std::move(path)), m_impl(std::make_unique<Impl>()) {
    m_impl->ini.SetSpaces(false);
    QFile file(m_path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray data = file.readAll();
        m_impl->ini.LoadData(data.constData(), size_t(data.size()));
    }
}

IniFile::~IniFile() = default;

bool IniFile::contains(const QString& section, const QString& key) const {
    return m_impl->ini.GetValue(section.toUtf8().constData(), key.toUtf8().constData()) != nullptr;
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const {
    const char* stored =
        m_impl->ini.GetValue(section.toUtf8().constData(), key.toUtf8().constData());
    // A key stored with nothing after its "=" gives an empty string; the fallback stands in only
    // for an absent key.
    return stored ? QString::fromUtf8(stored).trimmed() : fallback;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    const SI_Error rc = m_impl->ini.SetValue(section.toUtf8().constData(), key.toUtf8().constData(),
                                             value.toUtf8().constData());
    if (rc < 0) {
        throw FileError(m_path + u": cannot set "_s + key);
    }
}

void IniFile::save() const {
    std::string data;
    if (m_impl->ini.Save(data) < 0) {
        throw FileError(m_path + u": cannot format settings"_s);
    }
    // Written beside and renamed over, so a crash mid-write never leaves half a file.
    QSaveFile file(m_path);
    // The checks run in order, so a failed open or a short write never reaches commit(), and the
    // old file stays as it was.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(data.data(), qint64(data.size())) != qint64(data.size()) || !file.commit()) {
        throw FileError(m_path + u": "_s + file.errorString());
    }
}

void writeSetting(const QString& path, const QString& section, const QString& key,
                  const QString& value) {
    IniFile ini(path);
    ini.setValue(section, key, value);
    ini.save();
}

}  // namespace zr
