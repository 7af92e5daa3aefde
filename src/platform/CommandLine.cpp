#include "platform/CommandLine.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// The options the application object itself takes on Linux; they are known to the parser so
// that they are not refused, and hidden because the program does not offer them.
void acceptWindowSystemOptions(QCommandLineParser& parser) {
    static const char16_t* const withValue[] = {
        u"platform",    u"platformpluginpath", u"platformtheme",
        u"plugin",      u"qmljsdebugger",      u"qwindowgeometry",
        u"qwindowicon", u"qwindowtitle",       u"session",
        u"display",     u"geometry",           u"style",
        u"stylesheet",
    };
    static const char16_t* const flags[] = {u"reverse", u"widgetcount"};
    for (const char16_t* name : withValue) {
        QCommandLineOption option(QString::fromUtf16(name), QString(), u"value"_s);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char16_t* name : flags) {
        QCommandLineOption option(QString::fromUtf16(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

void print(std::FILE* stream, const QString& text) {
    if (!text.isEmpty()) {
        std::fputs(text.toLocal8Bit().constData(), stream);
        std::fflush(stream);
    }
}

}  // namespace

CommandLineAnswer answerCommandLine(QCommandLineParser& parser, const QStringList& arguments) {
    const QCommandLineOption help({u"h"_s, u"help"_s}, u"Displays this help and exits."_s);
    const QCommandLineOption version({u"v"_s, u"version"_s}, u"Displays the version and exits."_s);
    parser.addOption(help);
    parser.addOption(version);
    acceptWindowSystemOptions(parser);
    // Qt's own options are single-dash words ("-platform"), which must not be read as -p -l ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);

    if (!parser.parse(arguments)) {
        const QString program = QFileInfo(arguments.value(0)).fileName();
        return {2, QString(),
                program + u": "_s + parser.errorText() + u"\nTry '"_s + program +
                    u" --help' for more information.\n"_s};
    }
    if (parser.isSet(help)) {
        return {0, parser.helpText(), QString()};
    }
    if (parser.isSet(version)) {
        return {0,
                QCoreApplication::applicationName() + u' ' +
                    QCoreApplication::applicationVersion() + u'\n',
                QString()};
    }
    return {};
}

std::optional<int> readCommandLine(QCommandLineParser& parser, int argc, char** argv) {
    // A core application needs no display, and gives the help its program name; it is gone
    // before the program makes its own.
    int count = argc;
    const QCoreApplication reader(count, argv);
    const CommandLineAnswer answer = answerCommandLine(parser, reader.arguments());
    print(stdout, answer.out);
    print(stderr, answer.err);
    return answer.exitCode;
}

}  // namespace zr
