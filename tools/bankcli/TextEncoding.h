#pragma once

#include <QString>
#include <optional>

namespace zr::bankio {

/// The encodings bank sources arrive in: what editors and spreadsheets on a Chinese-locale
/// desktop write, a plain CSV in the code page and "Unicode text" in UTF-16. The code page
/// (936) is GB18030's two-byte part plus the euro sign as the single byte 0x80, which
/// GB18030 does not have; it is read only when named.
enum class TextEncoding { Utf8, Gb18030, Cp936, Utf16Le, Utf16Be };

/// The name bankcli prints for `encoding` and accepts in --encoding ("UTF-8", "GB18030",
/// "GBK", "UTF-16LE", "UTF-16BE").
QString encodingName(TextEncoding encoding);

/// The encoding `name` stands for, letter case, dashes and underscores aside: GBK and CP936
/// are the code page, GB2312 (contained in both) is read as GB18030. nullopt for a name
/// bankcli does not read.
std::optional<TextEncoding> encodingNamed(const QString& name);

}  // namespace zr::bankio
