/*
 * Checks how a user gets a program folder of their own when the installed one cannot be written.
 * layOutInstalled() builds a small installed folder in a temporary directory; the tests then
 * either seed a user folder from it directly or let chooseProgramFolder() decide which of the two
 * to use. The files hold short, distinct texts, so comparing contents shows which file ended up
 * where. Tests that change permissions do so after the layout, which needs to write.
 */
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "storage/ProgramFolder.h"

using namespace Qt::StringLiterals;

namespace {

// Creates missing parent folders and replaces any earlier content. Tests also use it on seeded
// files to play the user's edits, which works only if seeding left those files writable.
void writeFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// The marker keeps a missing file from passing as an empty one.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// An installed program folder as the package lays it out, every file read-only.
void layOutInstalled(const QString& root) {
    writeFile(root + u"/zarudava"_s, "program");
    writeFile(root + u"/zarudava-update"_s, "updater");
    writeFile(root + u"/lib/zr_webview.so"_s, "module");
    writeFile(root + u"/main.ini"_s, "[config]\ndefault\n");
    writeFile(root + u"/mafy.a"_s, "animation");
    writeFile(root + u"/skin/bg.bmp"_s, "picture");
    writeFile(root + u"/data/sys.htm"_s, "installed bank");
    writeFile(root + u"/data/help.htm"_s, "help");
    writeFile(root + u"/data/media/a.ogg"_s, "sound");
    QDir().mkpath(root + u"/update"_s);
    // These modes are set last, because writeFile() could not open the files for writing
    // afterwards.
    for (const QString& file : {u"main.ini"_s, u"data/sys.htm"_s, u"skin/bg.bmp"_s}) {
        QFile::setPermissions(root + u'/' + file, QFileDevice::ReadOwner | QFileDevice::ReadOther);
    }
}

}  // namespace

class ProgramFolderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void seedingCopiesTheDataAndLinksTheUpdater() {
        QTemporaryDir installed, user;
        layOutInstalled(installed.path());
        zr::seedProgramFolder(installed.path(), user.path());

        // Three of these files are read-only in the installed folder, so a copy that carried the
        // permissions over would fail the check of WriteOwner.
        for (const QString& file : {u"main.ini"_s, u"mafy.a"_s, u"skin/bg.bmp"_s, u"data/sys.htm"_s,
                                    u"data/help.htm"_s, u"data/media/a.ogg"_s}) {
            QCOMPARE(readFile(user.filePath(file)), readFile(installed.filePath(file)));
            // Settings and bank are written by the user's program, whatever the package's mode.
            QVERIFY2(QFileInfo(user.filePath(file)).permissions() & QFileDevice::WriteOwner,
                     qPrintable(file));
        }
        QVERIFY(QFileInfo(user.filePath(u"update"_s)).isDir());
        // The program starts its updater from its folder; that is the installed one.
        QCOMPARE(QFileInfo(user.filePath(u"zarudava-update"_s)).symLinkTarget(),
                 installed.filePath(u"zarudava-update"_s));
        // The program and its browser module run from the installed folder only.
        QVERIFY(!QFileInfo::exists(user.filePath(u"zarudava"_s)));
        QVERIFY(!QFileInfo::exists(user.filePath(u"lib"_s)));
        // Looks for leftover partial copies in the top folder only; entryList() does not descend
        // into data or skin.
        QVERIFY(QDir(user.path()).entryList({u"*.part"_s}, QDir::Files).isEmpty());
    }

    void seedingAgainKeepsTheUsersFilesAndAddsNewOnes() {
        QTemporaryDir installed, user;
        layOutInstalled(installed.path());
        zr::seedProgramFolder(installed.path(), user.path());
        // Both files already exist from the first seeding and now differ from the installed ones,
        // so a second seeding that overwrote them would show.
        writeFile(user.filePath(u"main.ini"_s), "[config]\nuser's own\n");
        writeFile(user.filePath(u"data/sys.htm"_s), "bank with records");
        // Together with the removal below this plays a copy broken off halfway: the partial file
        // is there and the finished one is not. Seeding must then deliver the full text and leave
        // no partial file.
        writeFile(user.filePath(u"data/help.htm.part"_s), "an interrupted copy");
        QFile::remove(user.filePath(u"data/help.htm"_s));
        // A newer package brings a page the user has not got yet.
        writeFile(installed.filePath(u"data/guide.htm"_s), "guide");

        zr::seedProgramFolder(installed.path(), user.path());

        QCOMPARE(readFile(user.filePath(u"main.ini"_s)), "[config]\nuser's own\n");
        QCOMPARE(readFile(user.filePath(u"data/sys.htm"_s)), "bank with records");
        QCOMPARE(readFile(user.filePath(u"data/help.htm"_s)), "help");
        QCOMPARE(readFile(user.filePath(u"data/guide.htm"_s)), "guide");
        QVERIFY(!QFileInfo::exists(user.filePath(u"data/help.htm.part"_s)));
    }

    void aLinkToAnUpdaterElsewhereIsRepointed() {
        QTemporaryDir installed, user, moved;
        layOutInstalled(installed.path());
        // The target is never created, so the link dangles. QFileInfo::exists() follows links and
        // reports false for it, although the name is taken and a new link could not simply be made
        // there.
        QVERIFY(
            QFile::link(moved.filePath(u"zarudava-update"_s), user.filePath(u"zarudava-update"_s)));
        zr::seedProgramFolder(installed.path(), user.path());
        QCOMPARE(QFileInfo(user.filePath(u"zarudava-update"_s)).symLinkTarget(),
                 installed.filePath(u"zarudava-update"_s));
    }

    void aWritableProgramFolderIsKept() {
        QTemporaryDir installed, user;
        layOutInstalled(installed.path());
        // Undoes the read-only mode of the settings and the bank. The picture skin/bg.bmp stays
        // read-only, and the installed folder must be chosen all the same.
        QFile::setPermissions(installed.filePath(u"main.ini"_s),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile::setPermissions(installed.filePath(u"data/sys.htm"_s),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const QString perUser = user.filePath(u"zarudava"_s);
        QCOMPARE(zr::chooseProgramFolder(installed.path(), perUser), installed.path());
        // Choosing the installed folder must not leave a user folder behind as a side effect.
        QVERIFY(!QFileInfo::exists(perUser));
    }

    void aReadOnlyProgramFolderSendsTheUserToTheirOwn() {
        if (geteuid() == 0) {
            // The super-user may write anywhere; the install test runs the installed program
            // as an ordinary user instead.
            QSKIP("permissions do not bind the super-user");
        }
        QTemporaryDir installed, user;
        layOutInstalled(installed.path());
        // Without write permission nothing can be created in the folder, while the execute
        // permission still lets its files be reached and copied.
        QFile::setPermissions(installed.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const QString perUser = user.filePath(u"zarudava"_s);
        const QString chosen = zr::chooseProgramFolder(installed.path(), perUser);
        // Permissions are restored before the first comparison: a failed QCOMPARE returns at once,
        // and QTemporaryDir could not then empty the folder.
        QFile::setPermissions(installed.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner);
        QCOMPARE(chosen, perUser);
        // The user's folder did not exist before the call, so finding the bank there shows that
        // choosing it also seeds it.
        QCOMPARE(readFile(perUser + u"/data/sys.htm"_s), "installed bank");
    }
};

QTEST_GUILESS_MAIN(ProgramFolderTest)
#include "ProgramFolderTest.moc"
