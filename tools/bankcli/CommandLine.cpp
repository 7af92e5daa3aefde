/*
 * Turns the words of a bankcli command line into one call of the bank functions and the outcome
 * into an exit code. runBankCli has parse build an Invocation, which run then carries out,
 * printing results only after the work they report has succeeded. Failures travel as exceptions up
 * to runBankCli, the one place that writes error messages and picks the code for them.
 */
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QHash>

#include "BankBuilder.h"
#include "BankExport.h"
#include "BankPassword.h"
#include "BankPublish.h"
#include "BankSigning.h"
#include "SourceError.h"
#include "storage/Errors.h"
#include "storage/Schema.h"
#include "storage/ValueCodec.h"

using namespace Qt::StringLiterals;

namespace zr::bankio {

namespace {

// This text is only printed, never parsed: a new command or option also has to be added to
// optionsOf and run.
const QString kHelp =
    uR"(Usage: bankcli <command> [options] <arguments>

Builds question banks from CSV sources, writes a bank back to CSV and sets its password.

Commands:
  build --out <file> [--password <pw>] [--encoding <name>] <folder>...
      Create the new bank <file> from the files <table>.csv of each folder, in the
      order given. Stops at the first record that breaks a rule and names it as
      file:line; no bank is left behind then. A file is read as UTF-8, UTF-16LE
      or UTF-16BE when it starts with a byte-order mark, else as UTF-8 when its
      text is, else as GB18030; --encoding names one for every file (GBK or
      CP936 reads code page 936, where 0x80 is the euro sign). Fields are
      separated by tabs when the header row has more tabs than commas. Prints
      each file's encoding and separator.
  export --out <folder> [--password <pw>] <bank>
      Write every table of <bank> that has rows to <folder>/<table>.csv, columns in
      stored order and rows in the order they were written.
  password [--old <pw>] [--new <pw>] <bank>
      Set, change or remove the password of <bank>. Without --old the bank has none
      now; without --new (or with an empty one) it has none afterwards.
  publish --out <folder> [--password <pw>] <bank> [<linked file>...]
      Lay out an update server's folder: <bank> as sys.htm, each linked file
      (a path relative to the current folder, copied to the same path under
      <folder>), and up.txt listing them with the time now. Serve <folder>
      with any static web server; ftp_url in main.ini names its address.
      --sign <key file> also writes up.txt.sig, signed with a key made by keygen;
      it expires after --expires-days <n> days (90 when not given).
  keygen --out <folder>
      Make a signing key pair: <folder>/update.key (secret, owner only) and
      <folder>/update.pub. Put the printed line into main.ini under [zarudava].
  scramble <text>
      Print <text> in the scrambled form that main.ini uses for web addresses and
      for the bank password (user_pid).

Options:
  -h, --help    Show this text.

Exit codes: 0 done, 1 a source file breaks a rule, 2 wrong command line,
3 a file or the bank could not be read or written.
)"_s;

// Thrown for a wrong call by the parsing code as well as by run; runBankCli catches it, adds the
// pointer to --help and returns kExitUsage.
class UsageError {
public:
    explicit UsageError(QString text) : m_text(std::move(text)) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// What parse hands to run. `options` is keyed by name without dashes and holds only options that
// were given, so contains() tells a missing option from an empty one. `arguments` no longer
// includes the command.
struct Invocation {
    QString command;
    QHash<QString, QString> options;
    QStringList arguments;
    bool help = false;
};

// Decides which commands exist and which options each accepts; all of these options take a value.
// An unknown command is refused here, before run sees it.
QStringList optionsOf(const QString& command) {
    if (command == u"build"_s) {
        return {u"out"_s, u"password"_s, u"encoding"_s};
    }
    if (command == u"export"_s) {
        return {u"out"_s, u"password"_s};
    }
    if (command == u"publish"_s) {
        return {u"out"_s, u"password"_s, u"sign"_s, u"expires-days"_s};
    }
    if (command == u"keygen"_s) {
        return {u"out"_s};
    }
    if (command == u"password"_s) {
        return {u"old"_s, u"new"_s};
    }
    if (command == u"scramble"_s) {
        return {};
    }
    throw UsageError(u"unknown command \""_s + command + u'"');
}

const QCommandLineOption kHelpOption(QStringList{u"h"_s, u"help"_s});

// The parser's refusal in bankcli's words where it knows the option, in Qt's otherwise.
UsageError refusal(const QCommandLineParser& parser, const QString& command) {
    // The list is empty when the parse failed for another reason, such as an option without its
    // value. A one-letter name gets one dash back and a longer one two: "x" is shown as -x, "foo"
    // as --foo.
    const QStringList unknown = parser.unknownOptionNames();
    if (unknown.isEmpty()) {
        return UsageError(parser.errorText());
    }
    const QString& name = unknown.first();
    return UsageError(u"unknown option "_s + (name.size() == 1 ? u"-"_s : u"--"_s) + name +
                      (command.isEmpty() ? QString() : u" for "_s + command));
}

// The command is the first argument that is not an option; each command has options of its
// own, so the words after it are parsed a second time against that command's options.
Invocation parse(const QStringList& args) {
    Invocation call;
    QCommandLineParser head;
    head.addOption(kHelpOption);
    // Without this mode the first pass would reject `build --out a.db src`, because it knows no
    // option but help. With it, everything from `build` on is left as plain words for the second
    // pass.
    head.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    // The parser skips the first entry as the program name, which `args` does not contain, so a
    // name is put in front; the second pass does the same.
    const bool headParsed = head.parse(QStringList{u"bankcli"_s} + args);
    call.help = head.isSet(kHelpOption);
    if (!headParsed) {
        if (call.help) {
            return call;
        }
        throw refusal(head, {});
    }
    const QStringList words = head.positionalArguments();
    if (words.isEmpty()) {
        return call;
    }
    call.command = words.first();
    QCommandLineParser parser;
    parser.addOption(kHelpOption);
    const QStringList names = optionsOf(call.command);
    for (const QString& name : names) {
        parser.addOption(QCommandLineOption(name, QString(), u"value"_s));
    }
    const bool parsed = parser.parse(QStringList{u"bankcli"_s} + words.mid(1));
    // Help is looked at before the parse result, so `build --bogus --help` prints the help instead
    // of complaining about --bogus.
    call.help = call.help || parser.isSet(kHelpOption);
    if (call.help) {
        return call;
    }
    if (!parsed) {
        throw refusal(parser, call.command);
    }
    for (const QString& name : names) {
        const QStringList values = parser.values(name);
        // QCommandLineParser::value would silently take the last of several values, so `--out a
        // --out b` is refused instead.
        if (values.size() > 1) {
            throw UsageError(u"--"_s + name + u" is given twice"_s);
        }
        if (!values.isEmpty()) {
            call.options.insert(name, values.first());
        }
    }
    call.arguments = parser.positionalArguments();
    return call;
}

QString countsText(const TableCounts& counts) {
    QStringList parts;
    for (const auto& [table, rows] : counts) {
        parts << table + u' ' + QString::number(rows);
    }
    return parts.isEmpty() ? u"no rows"_s : parts.join(u", "_s);
}

// A missing option and one given as an empty string fail alike, so callers get text that is not
// empty.
QString required(const Invocation& call, const QString& option) {
    if (!call.options.contains(option) || call.options.value(option).isEmpty()) {
        throw UsageError(call.command + u" needs --"_s + option);
    }
    return call.options.value(option);
}

QString onlyArgument(const Invocation& call, const QString& what) {
    if (call.arguments.size() != 1) {
        throw UsageError(call.command + u" takes one "_s + what);
    }
    return call.arguments.first();
}

// An option that was not given yields the same empty array as an empty one, which is why `--new
// ""` acts like leaving --new out.
QByteArray key(const Invocation& call, const QString& option) {
    return call.options.value(option).toUtf8();
}

// The engine's text for a wrong key names neither the file nor the likely cause.
template <class Action>
void onBank(const QString& path, Action action) {
    try {
        action();
    } catch (const DbError& error) {
        QString text = error.message();
        if (text.contains(u"not a database"_s)) {
            text += u" (wrong or missing password?)"_s;
        }
        // The path is put in front only if the message does not already start with it, so it is
        // not named twice.
        throw DbError(text.startsWith(path) ? text : path + u": "_s + text);
    }
}

// The default runs through the same conversion as a given value. "0", "-3" and "ten" are refused,
// and so is --expires-days without --sign, which would otherwise have no effect.
int expiryDays(const Invocation& call) {
    bool ok = true;
    const int days = call.options.value(u"expires-days"_s, u"90"_s).toInt(&ok);
    if (!ok || days < 1) {
        throw UsageError(u"--expires-days needs a whole number of days above 0"_s);
    }
    if (call.options.contains(u"expires-days"_s) && !call.options.contains(u"sign"_s)) {
        throw UsageError(u"--expires-days is for a signed publication (--sign)"_s);
    }
    return days;
}

// Returns only on success; every failure leaves as an exception.
int run(const Invocation& call, QTextStream& out) {
    if (call.command == u"build"_s) {
        const QString path = required(call, u"out"_s);
        if (call.arguments.isEmpty()) {
            throw UsageError(u"build needs at least one source folder"_s);
        }
        SourceReading reading;
        if (call.options.contains(u"encoding"_s)) {
            const QString name = call.options.value(u"encoding"_s);
            reading.encoding = encodingNamed(name);
            // The name is resolved before buildBank starts, so a misspelt encoding ends as a usage
            // error with nothing built. Without --encoding the field stays unset and the encoding
            // is found per file.
            if (!reading.encoding) {
                throw UsageError(u"unknown encoding \""_s + name +
                                 u"\" (UTF-8, GB18030, GBK, UTF-16LE or UTF-16BE)"_s);
            }
        }
        const TableCounts counts =
            buildBank(path, call.arguments, key(call, u"password"_s), &reading);
        // `reading` carries data both ways: the chosen encoding goes in, and the format found for
        // each file comes back, so it can be read only after buildBank.
        for (const auto& [file, format] : reading.formats) {
            out << file << u": "_s << format << u'\n';
        }
        out << path << u": "_s << countsText(counts) << u'\n';
    } else if (call.command == u"export"_s) {
        const QString folder = required(call, u"out"_s);
        const QString path = onlyArgument(call, u"bank"_s);
        onBank(path, [&] {
            // Opened inside the action so that a failure to open, such as a wrong password, also
            // gets onBank's wording.
            Database db = openBank(path, key(call, u"password"_s));
            out << folder << u": "_s << countsText(exportBank(db, folder)) << u'\n';
        });
    } else if (call.command == u"publish"_s) {
        const QString folder = required(call, u"out"_s);
        if (call.arguments.isEmpty()) {
            throw UsageError(u"publish needs a bank"_s);
        }
        const QString path = call.arguments.first();
        // Taken once, so up.txt and the signature carry the same moment and the expiry counts from
        // it.
        const QDateTime now = QDateTime::currentDateTime();
        // Checked before publishUpdate writes anything, so a bad number of days leaves no
        // half-finished publication.
        const int days = expiryDays(call);
        // Going through required makes an empty `--sign ""` an error rather than an unsigned
        // publication.
        const QByteArray secretKey = call.options.contains(u"sign"_s)
                                         ? readSecretKey(required(call, u"sign"_s))
                                         : QByteArray();
        onBank(path, [&] {
            // The first argument is the bank and the rest are linked files: three arguments mean
            // two linked files, which is the count printed below.
            const QString time =
                publishUpdate(folder, path, key(call, u"password"_s), call.arguments.mid(1), now);
            out << folder << u": up.txt of "_s << time << u", sys.htm, "_s
                << call.arguments.size() - 1 << u" linked files\n"_s;
        });
        // Has to follow publishUpdate, because the signature covers the finished up.txt and the
        // files it lists.
        if (call.options.contains(u"sign"_s)) {
            signPublication(folder, secretKey, now, now.addDays(days));
            out << folder << u": up.txt.sig, expires "_s << now.addDays(days).toString(Qt::ISODate)
                << u'\n';
        }
    } else if (call.command == u"keygen"_s) {
        const QString folder = required(call, u"out"_s);
        const QString publicKey = generateKeyPair(folder);
        // Only the public key is printed, laid out as the lines to paste into main.ini; the secret
        // key stays in its file.
        out << folder << u": update.key, update.pub\n[zarudava]\nupdate_public_key="_s << publicKey
            << u'\n';
    } else if (call.command == u"password"_s) {
        const QString path = onlyArgument(call, u"bank"_s);
        onBank(path, [&] { changePassword(path, key(call, u"old"_s), key(call, u"new"_s)); });
        out << path
            << (call.options.value(u"new"_s).isEmpty() ? u": no password\n"_s
                                                       : u": password set\n"_s);
    } else {
        // This branch is scramble, the only command left once optionsOf has refused unknown ones.
        // A command added there without a branch of its own here would end up being scrambled.
        out << encodeValue(onlyArgument(call, u"text"_s)) << u'\n';
    }
    return kExitOk;
}

}  // namespace

int runBankCli(const QStringList& args, QTextStream& out, QTextStream& err) {
    const QString hint = u"Try 'bankcli --help'.\n"_s;
    try {
        const Invocation call = parse(args);
        if (call.help) {
            out << kHelp;
            return kExitOk;
        }
        if (call.command.isEmpty()) {
            // Calling with no command is a wrong call, so the same help goes to `err` with
            // kExitUsage, while a requested help goes to `out` with kExitOk.
            err << kHelp;
            return kExitUsage;
        }
        return run(call, out);
    } catch (const UsageError& error) {
        err << u"bankcli: "_s << error.text() << u'\n' << hint;
        // Handlers are tried from top to bottom, so the specific ones stay above AppError and
        // std::exception; otherwise a broader handler could claim the error and return
        // kExitFailure.
        return kExitUsage;
    } catch (const SourceError& error) {
        // Printed without the program's name in front, so the line begins with the message's own
        // file and line.
        err << error.message() << u'\n';
        return kExitInvalidSource;
    } catch (const AppError& error) {
        err << u"bankcli: "_s << error.message() << u'\n';
        return kExitFailure;
    } catch (const std::exception& error) {
        err << u"bankcli: "_s << QString::fromLocal8Bit(error.what()) << u'\n';
        return kExitFailure;
    }
}

}  // namespace zr::bankio
