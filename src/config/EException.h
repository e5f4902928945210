#pragma once
#include <QString>
#include <stdexcept>

// An error the operator must see: carries the Turkish text; the front end shows it and the
// current command ends.
class EException : public std::runtime_error {
public:
    explicit EException(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
