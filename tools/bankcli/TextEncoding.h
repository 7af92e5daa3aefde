#pragma once

#include <QString>
#include <optional>

namespace zr::bankio {

/// The encodings bank sources arrive in: what editors and spreadsheets on a Chinese-locale
/// desktop write, a plain CSV in the code page and "Unicode text" in UTF-16.
enum class TextEncoding { Utf8, Gb18030, Utf16Le, Utf16Be };

/// The name bankcli prints for `encoding` and accepts in --encoding ("UTF-8", "GB18030",
/// "UTF-16LE", "UTF-16BE").
QString encodingName(TextEncoding encoding);

/// The encoding `name` stands for, letter case, dashes and underscores aside; GBK and GB2312
/// are read as GB18030, which contains them. nullopt for a name bankcli does not read.
std::optional<TextEncoding> encodingNamed(const QString& name);

}  // namespace zr::bankio
