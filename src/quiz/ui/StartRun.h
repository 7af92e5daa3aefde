#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

#include "platform/Message.h"

class QWidget;

namespace zr {

class Database;
class Dialogs;
class WaitBox;

/// Starts of more questions than this show their progress and can be cancelled.
inline constexpr qint64 kLargeStart = 10000;

/// Told after every row a start writes how many are written (`done` of `total`); returns
/// false to stop the start. The builders of every room take one of this shape.
using StartProgress = std::function<bool(qint64 done, qint64 total)>;

/// Where a start runs: the window its boxes stand over, the preparing box shown for a small
/// start, the bank's connection and the key that opens the bank file again.
struct StartPlace {
    QWidget* window;
    WaitBox* preparingBox;
    Database& bank;
    QByteArray key;
};

/// Writes a start of `questions` questions through `build`. Up to kLargeStart it runs on the
/// bank's connection behind the preparing box, with no progress to report; a larger start
/// runs on a connection of its own on another thread behind a progress box, whose "取消"
/// makes the progress return false. Rethrows what `build` threw.
void runStart(const StartPlace& place, qint64 questions,
              const std::function<void(Database&, const StartProgress&)>& build);

/// What a start came to, whichever room's builder made it: cancelled by the user, refused
/// (nothing written) with the object name of the field to correct, or built, with a notice
/// to read before the window opens.
struct StartVerdict {
    bool cancelled = false;
    std::optional<Message> refusal;
    QString focusField;
    std::optional<Message> notice;
};

/// Finds a field by the object name a refusal gives; null for a name it does not know.
using FieldLookup = std::function<QWidget*(const QString& name)>;

/// The field named so among the children of `owner`.
FieldLookup childField(QWidget* owner);

/// The one way a panel starts an attempt: runs `build` as runStart does, then acts on its
/// verdict. Cancelled: nothing. Refused: the message, then the focus on the field it names
/// when `fields` finds it and it is enabled; a refusal naming no field moves no focus.
/// Otherwise the notice, if any, and `open`, which opens the attempt's window. Returns true
/// when `open` ran.
bool startAttempt(const StartPlace& place, Dialogs& dialogs, qint64 questions,
                  const std::function<StartVerdict(Database&, const StartProgress&)>& build,
                  const FieldLookup& fields, const std::function<void()>& open);

}  // namespace zr
