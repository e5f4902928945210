#include "config/Operator.h"

namespace {
SilentOperator g_silent;
Operator *g_current = &g_silent;
}  // namespace

Operator &currentOperator() { return *g_current; }

void setCurrentOperator(Operator *op) { g_current = op ? op : &g_silent; }

void ShowStatus(const QString &text) { g_current->showStatus(text); }

bool AskYesNo(const QString &text) { return g_current->askYesNo(text); }
