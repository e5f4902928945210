#pragma once
#include <QString>
#include <QStringList>

// Runs a program and returns its standard output; `ok` is false when it could not run or
// exited with an error.
QByteArray runProgram(const QString &program, const QStringList &args, const QByteArray &input,
                      bool *ok);

#include <ostream>
// Readable QStrings in test failures.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
