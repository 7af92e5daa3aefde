#pragma once

#include <QString>
#include <memory>

namespace zr {

/// A settings file of sections and key=value lines with the rules of classic profile files:
/// section and key names ignore case, values are trimmed, a missing file or key gives the
/// caller's default, and writing a key keeps every other entry and its comments.
class IniFile {
public:
    /// Reads `path` when it exists; a missing file is an empty one.
    explicit IniFile(QString path);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    bool contains(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key, const QString& fallback = {}) const;
    /// Changes one key in memory; save() writes the file.
    void setValue(const QString& section, const QString& key, const QString& value);
    /// Writes the file, creating it when missing. Throws DbError when it cannot be written.
    void save() const;

private:
    struct Impl;
    QString m_path;
    std::unique_ptr<Impl> m_impl;
};

/// Reads `path`, sets one key and writes it back.
void writeSetting(const QString& path, const QString& section, const QString& key,
                  const QString& value);

}  // namespace zr
