#pragma once
// The one shape of every error the program raises for the operator: a message in the
// operator's language. The database, report, workbook and post office file errors derive from
// Error; a rule that declines what it was asked to do raises a Refusal. A window's event
// handler shows either through ui::guarded.

#include <QString>
#include <stdexcept>

namespace platform {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};

// A rule that will not do what it was asked (a code already taken, a bill that is gone, a
// limit reached): nothing failed, and the message tells the operator why.
class Refusal : public Error {
public:
    using Error::Error;
};

}  // namespace platform
