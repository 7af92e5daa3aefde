/*
 * Maps each text encoding to the name bankcli prints and maps typed names back. The two directions
 * agree: every printed name, lower-cased and without its dashes, is a spelling the lookup accepts.
 */
#include "TextEncoding.h"

using namespace Qt::StringLiterals;

namespace zr::bankio {

QString encodingName(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf8:
            return u"UTF-8"_s;
        case TextEncoding::Gb18030:
            return u"GB18030"_s;
        case TextEncoding::Cp936:
            return u"GBK"_s;
        case TextEncoding::Utf16Le:
            return u"UTF-16LE"_s;
        case TextEncoding::Utf16Be:
            return u"UTF-16BE"_s;
    }
    return {};
}

std::optional<TextEncoding> encodingNamed(const QString& name) {
    QString plain = name.toLower();
    // "UTF_16-le" becomes "utf16le" here; spaces stay, so "utf 8" matches nothing and yields
    // nullopt.
    plain.remove(u'-').remove(u'_');
    if (plain == u"utf8"_s) {
        return TextEncoding::Utf8;
    }
    if (plain == u"gb18030"_s || plain == u"gb2312"_s) {
        return TextEncoding::Gb18030;
    }
    if (plain == u"gbk"_s || plain == u"cp936"_s) {
        return TextEncoding::Cp936;
    }
    if (plain == u"utf16le"_s) {
        return TextEncoding::Utf16Le;
    }
    if (plain == u"utf16be"_s) {
        return TextEncoding::Utf16Be;
    }
    return std::nullopt;
}

}  // namespace zr::bankio
