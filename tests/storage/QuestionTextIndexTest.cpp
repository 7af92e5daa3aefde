#include <sqlcipher/sqlite3.h>

#include <QTest>

#include "TempProgramFolder.h"
#include "storage/ChangeLog.h"
#include "storage/QuestionTextIndex.h"

using namespace Qt::StringLiterals;

namespace {

// Texts chosen so that a pair-by-pair index could go wrong: case, blanks, the characters the
// match language reserves, the LIKE wildcards, a character outside the basic plane, a text of
// one character and none at all.
const QStringList kTexts{
    u"对称加密与非对称加密下列说法正确的是"_s,
    u"非对称加密的公钥可以公开"_s,
    u"利率为50%时"_s,
    u"利率为500元"_s,
    u"TCP/IP协议的第4层"_s,
    u"tcp/ip 协议"_s,
    u"他说\"对称\"加密^密钥*长度"_s,
    u"表情😀符号😀😀"_s,
    u"率"_s,
    u"a_b 与 aXb"_s,
    u"题目 S01 的选项"_s,
};

struct Bank {
    zr::test::TempProgramFolder folder;
    zr::Database db = folder.open();

    Bank() {
        for (int i = 0; i < kTexts.size(); ++i) {
            add(u"P%1"_s.arg(i), kTexts[i]);
        }
        db.exec(u"insert into ex_page_id (c_id, p_id, p_type) values ('C1', 'PNULL', '1')"_s);
    }
    void add(const QString& id, const QString& text) {
        db.exec(
            u"insert into ex_page_id (c_id, p_id, p_type, p_subject_name) values ('C1', ?, '1', ?)"_s,
            {id, text});
    }
    // p_id of every question whose text contains `text` literally, as the search matches it.
    QStringList scan(const QString& text) {
        return ids(u"select p_id from ex_page_id where p_subject_name like ? escape '\\'"_s,
                   {pattern(text)});
    }
    // The same through the index: its candidates, then the literal match.
    QStringList indexed(const QString& text) { return indexed(text, zr::questionTextMatch(text)); }
    QStringList indexed(const QString& text, const std::optional<QString>& match) {
        if (!match) {
            return scan(text);
        }
        return ids(u"select p_id from ex_page_id where rowid in (select docid from "_s +
                       zr::kQuestionTextIndex + u" where "_s + zr::kQuestionTextIndex +
                       u" match ?) and p_subject_name like ? escape '\\'"_s,
                   {*match, pattern(text)});
    }
    static QString pattern(QString text) {
        text.replace(u"\\"_s, u"\\\\"_s).replace(u"%"_s, u"\\%"_s).replace(u"_"_s, u"\\_"_s);
        return u'%' + text + u'%';
    }
    QStringList ids(const QString& sql, const QVariantList& params) {
        QStringList found;
        zr::Statement rows = db.prepare(sql, params);
        while (rows.next()) {
            found << rows.text(0);
        }
        found.sort();
        return found;
    }
    void installLog() {
        zr::Transaction transaction(db);
        zr::installChangeLog(db);
        transaction.commit();
    }
    // What a start or the next write of ours does with the log.
    void catchUp() {
        zr::Transaction transaction(db);
        zr::noteQuestionTextChanges(db, 0);
        zr::dropChangesAfter(db, 0);
        transaction.commit();
    }
    void refresh() {
        zr::Transaction transaction(db);
        zr::refreshQuestionTextIndex(db);
        transaction.commit();
    }
};

}  // namespace

class QuestionTextIndexTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void findsWhatTheLiteralMatchFinds_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("found");
        QTest::newRow("a phrase") << u"对称加密"_s << 2;
        QTest::newRow("across a repeat") << u"加密与非对称加密下"_s << 1;
        QTest::newRow("ASCII in another case") << u"TCP/ip"_s << 2;
        QTest::newRow("with a blank") << u"p 协"_s << 1;
        QTest::newRow("a percent sign") << u"50%"_s << 1;
        QTest::newRow("an underscore") << u"a_b"_s << 1;
        QTest::newRow("a quotation mark inside") << u"说\"对称\"加"_s << 1;
        QTest::newRow("a caret before a pair") << u"加密^密钥"_s << 1;
        QTest::newRow("a star after a pair") << u"密钥*长"_s << 1;
        QTest::newRow("quotes around one character") << u"\"对\""_s << 0;
        QTest::newRow("outside the basic plane") << u"😀😀"_s << 1;
        QTest::newRow("one such character") << u"😀"_s << 1;
        QTest::newRow("one character") << u"率"_s << 3;
        QTest::newRow("the whole text of one") << u"利率为500元"_s << 1;
        QTest::newRow("in no text") << u"无此内容"_s << 0;
        QTest::newRow("longer than every text") << kTexts[0] + kTexts[0] << 0;
    }
    void findsWhatTheLiteralMatchFinds() {
        QFETCH(QString, text);
        QFETCH(int, found);
        Bank bank;
        bank.refresh();
        const QStringList expected = bank.scan(text);
        QCOMPARE(expected.size(), found);
        QCOMPARE(bank.indexed(text), expected);
    }

    // Narrowed to the text's rarest pair alone, the index still leads to the same questions.
    void rarestPairFindsWhatTheLiteralMatchFinds_data() { findsWhatTheLiteralMatchFinds_data(); }
    void rarestPairFindsWhatTheLiteralMatchFinds() {
        QFETCH(QString, text);
        QFETCH(int, found);
        Bank bank;
        bank.refresh();
        const QStringList expected = bank.scan(text);
        QCOMPARE(expected.size(), found);
        QCOMPARE(bank.indexed(text, zr::questionTextMatch(bank.db, text)), expected);
    }

    // The pair held by the fewest questions, the first of them on a tie; a pair no question
    // holds is the rarest of all.
    void searchAsksForTheRarestPair_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("match");
        QTest::newRow("one pair in one question") << u"对称加密下列"_s << u"\"密下\""_s;
        QTest::newRow("ASCII folded as the index holds it") << u"TCP/IP协议"_s << u"\"p协\""_s;
        QTest::newRow("a pair in no question") << u"对称无此"_s << u"\"称无\""_s;
        QTest::newRow("no pair across a quotation mark") << u"说\"对称"_s << u"\"对称\""_s;
        QTest::newRow("outside the basic plane") << u"号😀😀"_s << u"\"😀😀\""_s;
    }
    void searchAsksForTheRarestPair() {
        QFETCH(QString, text);
        QFETCH(QString, match);
        Bank bank;
        bank.add(u"MORE"_s, u"号😀号😀"_s);
        bank.refresh();
        QCOMPARE(zr::questionTextMatch(bank.db, text), std::optional<QString>(match));
        QCOMPARE(zr::questionTextMatch(bank.db, u"率"_s), std::nullopt);
    }

    // An index made without the counts searches by whole phrases and is refreshed at the
    // next start, which counts its pairs.
    void indexWithoutCountsIsStale() {
        Bank bank;
        bank.refresh();
        bank.db.exec(u"drop table zr_question_pairs"_s);
        QVERIFY(zr::questionTextIndexStale(bank.db));
        const QString text = u"对称加密下列"_s;
        QCOMPARE(zr::questionTextMatch(bank.db, text), zr::questionTextMatch(text));
        zr::ensureQuestionTextIndex(bank.db);
        QVERIFY(!zr::questionTextIndexStale(bank.db));
        QCOMPARE(zr::questionTextMatch(bank.db, text), std::optional<QString>(u"\"密下\""_s));
    }

    // A bank changed after the index was made: the change log names every question added,
    // changed in place (as a merge or the shell overwrites one) or removed, and taking it in
    // brings exactly those entries to their texts.
    void followsChangedTexts() {
        Bank bank;
        QVERIFY(zr::questionTextIndexStale(bank.db));
        zr::ensureQuestionTextIndex(bank.db);
        QVERIFY(!zr::questionTextIndexStale(bank.db));
        bank.installLog();

        bank.add(u"NEW"_s, u"新增的对称加密题"_s);
        bank.catchUp();
        QCOMPARE(bank.indexed(u"对称加密"_s), (QStringList{u"NEW"_s, u"P0"_s, u"P1"_s}));

        bank.db.exec(u"update ex_page_id set p_subject_name=? where p_id='P1'"_s, {u"公钥密码"_s});
        bank.db.exec(u"update ex_page_id set p_subject_name=? where p_id='P3'"_s,
                     {u"对称加密的利率"_s});
        bank.db.exec(u"delete from ex_page_id where p_id='P0'"_s);
        bank.catchUp();
        QCOMPARE(bank.indexed(u"对称加密"_s), (QStringList{u"NEW"_s, u"P3"_s}));
        QCOMPARE(bank.indexed(u"公钥"_s), QStringList{u"P1"_s});
        QCOMPARE(bank.indexed(u"公钥"_s), bank.scan(u"公钥"_s));
        QCOMPARE(bank.db.scalar(u"select count(*) from "_s + zr::kQuestionTextIndex).toInt(),
                 bank.db.scalar(u"select count(*) from ex_page_id"_s).toInt());
    }

    // Another connection, as the updater's, reads and writes the index too.
    void everyConnectionKnowsTheTokenizer() {
        Bank bank;
        bank.refresh();
        zr::Database other = bank.folder.open();
        other.exec(u"update ex_page_id set p_subject_name=? where p_id='P2'"_s, {u"对称的"_s});
        zr::Transaction transaction(other);
        zr::refreshQuestionTextIndex(other);
        transaction.commit();
        QCOMPARE(bank.indexed(u"对称的"_s), QStringList{u"P2"_s});
    }

    // A program that knows nothing of the index (no tokenizer) still opens the bank, reads
    // and writes the bank's own tables, its writes logged by the bank's triggers, and the
    // index follows them once the log is taken in.
    void olderProgramStillUsesTheBank() {
        Bank bank;
        bank.refresh();
        bank.installLog();
        sqlite3* older = nullptr;
        QCOMPARE(sqlite3_open_v2(bank.folder.bankPath().toUtf8().constData(), &older,
                                 SQLITE_OPEN_READWRITE, nullptr),
                 SQLITE_OK);
        const char* statements[] = {
            "select count(*) from sqlite_master",
            "select p_subject_name from ex_page_id where p_id='P0'",
            "insert into ex_page_id (c_id, p_id, p_type, p_subject_name)"
            " values ('C1', 'OLD', '1', '旧程序写的对称加密')",
            "delete from ex_page_id where p_id='P1'",
        };
        for (const char* sql : statements) {
            char* error = nullptr;
            const int result = sqlite3_exec(older, sql, nullptr, nullptr, &error);
            QVERIFY2(result == SQLITE_OK, error);
        }
        sqlite3_close(older);
        bank.catchUp();
        QCOMPARE(bank.indexed(u"对称加密"_s), (QStringList{u"OLD"_s, u"P0"_s}));
    }
};

QTEST_GUILESS_MAIN(QuestionTextIndexTest)
#include "QuestionTextIndexTest.moc"
