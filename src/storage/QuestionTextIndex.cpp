#include "storage/QuestionTextIndex.h"

#include <sqlcipher/sqlite3.h>

#include <string>

#include "storage/ChangeLog.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// The full-text module's tokenizer interface, declared as the engine documents it: the
// engine hands our tokenizer and cursor back as pointers to their first member.
struct TokenizerModule;

struct TokenizerBase {
    const TokenizerModule* module;
};

struct CursorBase {
    TokenizerBase* tokenizer;  // set by the engine after open
};

struct TokenizerModule {
    int version;
    int (*create)(int argc, const char* const* argv, TokenizerBase** tokenizer);
    int (*destroy)(TokenizerBase* tokenizer);
    int (*open)(TokenizerBase* tokenizer, const char* input, int bytes, CursorBase** cursor);
    int (*close)(CursorBase* cursor);
    int (*next)(CursorBase* cursor, const char** token, int* bytes, int* startOffset,
                int* endOffset, int* position);
};

struct PairCursor {
    CursorBase base;
    const unsigned char* input;
    int size;
    int offset;  // where the first character of the next pair begins
    int position;
    std::string token;
};

// The end of the character that begins at `at`: a lead byte and every continuation byte
// after it, read the way the engine's LIKE reads text, so both see the same characters.
int characterEnd(const unsigned char* input, int size, int at) {
    ++at;
    while (at < size && (input[at] & 0xC0) == 0x80) {
        ++at;
    }
    return at;
}

int createPairs(int, const char* const*, TokenizerBase** tokenizer) {
    *tokenizer = new TokenizerBase{};
    return SQLITE_OK;
}

int destroyPairs(TokenizerBase* tokenizer) {
    delete tokenizer;
    return SQLITE_OK;
}

int openPairs(TokenizerBase*, const char* input, int bytes, CursorBase** cursor) {
    auto* pairs = new PairCursor{};
    pairs->input = reinterpret_cast<const unsigned char*>(input);
    pairs->size =
        input == nullptr ? 0 : (bytes < 0 ? int(std::char_traits<char>::length(input)) : bytes);
    *cursor = &pairs->base;
    return SQLITE_OK;
}

int closePairs(CursorBase* cursor) {
    delete reinterpret_cast<PairCursor*>(cursor);
    return SQLITE_OK;
}

int nextPair(CursorBase* cursor, const char** token, int* bytes, int* startOffset, int* endOffset,
             int* position) {
    auto* pairs = reinterpret_cast<PairCursor*>(cursor);
    if (pairs->offset >= pairs->size) {
        return SQLITE_DONE;
    }
    const int second = characterEnd(pairs->input, pairs->size, pairs->offset);
    if (second >= pairs->size) {
        return SQLITE_DONE;
    }
    const int end = characterEnd(pairs->input, pairs->size, second);
    pairs->token.assign(reinterpret_cast<const char*>(pairs->input) + pairs->offset,
                        std::size_t(end - pairs->offset));
    // LIKE folds the case of ASCII letters and of nothing else.
    for (char& c : pairs->token) {
        if (c >= 'A' && c <= 'Z') {
            c = char(c - 'A' + 'a');
        }
    }
    *token = pairs->token.data();
    *bytes = int(pairs->token.size());
    *startOffset = pairs->offset;
    *endOffset = end;
    *position = pairs->position++;
    pairs->offset = second;
    return SQLITE_OK;
}

const TokenizerModule kPairs{0, createPairs, destroyPairs, openPairs, closePairs, nextPair};

const QString kPairCounts = u"zr_question_pairs"_s;
const TableShape kPairCountsShape{kPairCounts, u"(pair text primary key, questions integer)"_s};

// The runs of `text` a match can use: what lies between the characters the expression
// language reads even inside a phrase ('"' ends it, '^' before a word means "first in the
// text"). Cutting there only finds more candidates.
QStringList runsOf(const QString& text) {
    QStringList runs;
    QString run;
    for (const QChar c : text) {
        if (c == u'"' || c == u'^') {
            runs << run;
            run.clear();
        } else {
            run += c;
        }
    }
    runs << run;
    return runs;
}

// The entries the tokenizer makes of `run`, in order.
QStringList pairsOf(const QString& run) {
    const QByteArray bytes = run.toUtf8();
    CursorBase* cursor = nullptr;
    openPairs(nullptr, bytes.constData(), int(bytes.size()), &cursor);
    QStringList pairs;
    const char* token = nullptr;
    int size = 0;
    int start = 0;
    int end = 0;
    int position = 0;
    while (nextPair(cursor, &token, &size, &start, &end, &position) == SQLITE_OK) {
        pairs << QString::fromUtf8(token, size);
    }
    closePairs(cursor);
    return pairs;
}

// How many questions hold each pair, read once from the index itself when the table is
// made. Later changes to the texts leave the counts behind; that only makes a search ask
// for a pair that has become common, never find another set of questions.
void countPairs(Database& db) {
    db.exec(kPairCountsShape.createSql());
    db.exec(u"create virtual table temp.zr_pairs_seen using fts4aux(main, "_s + kQuestionTextIndex +
            u')');
    db.exec(u"insert into "_s + kPairCounts +
            u" select term, documents from temp.zr_pairs_seen where col='*'"_s);
    db.exec(u"drop table temp.zr_pairs_seen"_s);
}

}  // namespace

void registerTextPairs(sqlite3* handle) {
    // Registering by pointer is off by default, as a statement that could name any address
    // would be a hole; it is on only for this one bound statement.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 1, nullptr);
    const TokenizerModule* module = &kPairs;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, "select fts3_tokenizer('zr_pairs', ?)", -1, &statement,
                           nullptr) == SQLITE_OK) {
        sqlite3_bind_blob(statement, 1, &module, int(sizeof(module)), SQLITE_STATIC);
        sqlite3_step(statement);
    }
    sqlite3_finalize(statement);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr);
}

bool hasQuestionTextIndex(Database& db) {
    return db.hasTable(kQuestionTextIndex);
}

bool questionTextIndexStale(Database& db) {
    return !hasQuestionTextIndex(db) || !db.hasTable(kPairCounts);
}

bool questionTextIndexSound(Database& db) {
    const QString sql =
        db.scalar(u"select sql from sqlite_master where name=?"_s, {kQuestionTextIndex}).toString();
    if (!sql.contains(u"using fts4(words, tokenize=zr_pairs)"_s, Qt::CaseInsensitive) ||
        (db.hasTable(kPairCounts) && !hasShape(db, kPairCountsShape))) {
        return false;
    }
    // The module's own tables can be dropped or replaced by hand behind it; a search and a
    // write through the index then fail. One match through every table it reads shows it.
    try {
        db.scalar(u"select count(*) from "_s + kQuestionTextIndex + u" where "_s +
                  kQuestionTextIndex + u" match 'zr' and docid in (select docid from "_s +
                  kQuestionTextIndex + u"_docsize)"_s);
        db.scalar(u"select count(*) from "_s + kQuestionTextIndex + u"_stat"_s);
    } catch (const DbError&) {
        return false;
    }
    return true;
}

void dropQuestionTextIndex(Database& db) {
    // The module drops its own tables with its entry; those left over from an entry made by
    // hand go one by one.
    db.exec(u"drop table if exists "_s + kQuestionTextIndex);
    for (const QString& part :
         {u"_content"_s, u"_segments"_s, u"_segdir"_s, u"_docsize"_s, u"_stat"_s}) {
        db.exec(u"drop table if exists "_s + kQuestionTextIndex + part);
    }
    db.exec(u"drop table if exists "_s + kPairCounts);
}

void refreshQuestionTextIndex(Database& db) {
    const QString& index = kQuestionTextIndex;
    db.exec(u"create virtual table if not exists "_s + index +
            u" using fts4(words, tokenize=zr_pairs)"_s);
    db.exec(u"delete from "_s + index + u" where docid in (select w.docid from "_s + index +
            u" w left join ex_page_id e on e.rowid=w.docid"
            u" where e.rowid is null or e.p_subject_name is not w.words)"_s);
    // The questions without an entry are found from the key index and the module's small
    // table of entry sizes, neither of which holds a text: a refresh that adds nothing reads
    // no text twice.
    db.exec(u"insert into "_s + index +
            u" (docid, words) select rowid, p_subject_name from ex_page_id where rowid in"
            u" (select e.rowid from ex_page_id e where e.rowid not in (select docid from "_s +
            index + u"_docsize))"_s);
    if (!db.hasTable(kPairCounts)) {
        countPairs(db);
    }
}

void noteQuestionTextChanges(Database& db, qint64 after) {
    if (!hasQuestionTextIndex(db)) {
        return;
    }
    const QString& index = kQuestionTextIndex;
    // Rowids of questions added, changed or removed: each loses its entry and gets the one
    // of its text now, if it is still there.
    db.exec(u"delete from "_s + index +
                u" where docid in (select row from zr_changes where rowid>? and kind=?)"_s,
            {after, int(ChangeKind::Question)});
    db.exec(u"insert into "_s + index +
                u" (docid, words) select rowid, p_subject_name from ex_page_id where rowid in"
                u" (select row from zr_changes where rowid>? and kind=?)"_s,
            {after, int(ChangeKind::Question)});
}

void ensureQuestionTextIndex(Database& db) {
    if (!questionTextIndexStale(db)) {
        return;
    }
    Transaction transaction(db);
    refreshQuestionTextIndex(db);
    transaction.commit();
}

std::optional<QString> questionTextMatch(const QString& text) {
    QStringList phrases;
    for (const QString& run : runsOf(text)) {
        if (run.toUcs4().size() >= 2) {
            phrases << u'"' + run + u'"';
        }
    }
    if (phrases.isEmpty()) {
        return std::nullopt;
    }
    return phrases.join(u' ');
}

std::optional<QString> questionTextMatch(Database& db, const QString& text) {
    if (!db.hasTable(kPairCounts)) {
        return questionTextMatch(text);
    }
    // Every pair of the text is in every question that contains it, so any one of them
    // narrows the search; the rarest reads the least of the index, where the whole phrase
    // makes the engine read every pair's list of questions or the texts of its candidates.
    Statement counted = db.prepare(u"select questions from "_s + kPairCounts + u" where pair=?"_s);
    std::optional<QString> rarest;
    qint64 fewest = 0;
    for (const QString& run : runsOf(text)) {
        for (const QString& pair : pairsOf(run)) {
            counted.bind(1, pair);
            // A pair the counts do not know came with texts added since: few questions.
            const qint64 questions = counted.next() ? counted.integer(0) : 0;
            counted.reset();
            if (!rarest || questions < fewest) {
                rarest = pair;
                fewest = questions;
            }
        }
    }
    if (!rarest) {
        return std::nullopt;
    }
    return u'"' + *rarest + u'"';
}

}  // namespace zr
