#pragma once
#include <QString>

// What the operator reads when the database, the file system or the image library fails with
// its own (English) text: a Turkish sentence naming the common cause first, then that text.
struct ExplainedError {
    QString cause;  // "readonly", "locked", "diskfull", "damaged", "image"; empty when unknown
    QString text;   // the explanation, a line break, the original text; or the text unchanged
};
ExplainedError ExplainError(const QString &text);

// One command of the desk (a button, a hotkey, a hand-over): inside it, a message is said only
// once, and so is a cause already explained (a full disk met by the archive and then by the
// database). Scopes nest; the outermost one ends the command.
class OperatorCommand {
public:
    OperatorCommand();
    ~OperatorCommand();
    OperatorCommand(const OperatorCommand &) = delete;
    OperatorCommand &operator=(const OperatorCommand &) = delete;
};
// True when `explained` should be shown now: always outside a command; inside, only the first
// time for its text and its cause.
bool SayOnceInCommand(const ExplainedError &explained);
