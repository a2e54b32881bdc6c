#pragma once
// An error that stops a procedure and travels up to whoever catches it: at start-up that is the
// catch-all report, which shows all four items.

#include <QString>
#include <exception>

// The numbers follow the classic run-time error numbering that users may know from other programs.
namespace ErrorNumber {
constexpr int InvalidCall = 5;     // a line that cannot be taken apart
constexpr int Overflow = 6;        // a number outside its 16-bit range
constexpr int TypeMismatch = 13;   // a text that is not a date
constexpr int InputPastEnd = 62;   // a line expected after the last one
constexpr int FileAccess = 75;     // a file that cannot be opened, created or written
constexpr int InvalidFormat = 321; // a file in an encoding that cannot be read
constexpr int InternalError = 51;  // anything else that escaped
} // namespace ErrorNumber

class GuideError : public std::exception
{
  public:
    GuideError(QString description, int number, QString source, int systemCode = 0)
        : m_description(std::move(description)), m_number(number), m_systemCode(systemCode),
          m_source(std::move(source)), m_what(m_description.toUtf8())
    {
    }

    const QString& Description() const { return m_description; }
    int Number() const { return m_number; }
    int SystemCode() const { return m_systemCode; }
    const QString& Source() const { return m_source; }
    const char* what() const noexcept override { return m_what.constData(); }

  private:
    QString m_description;
    int m_number;
    int m_systemCode;
    QString m_source;
    QByteArray m_what;
};
