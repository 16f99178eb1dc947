// Text between the model (code page 850, "~" mnemonics) and Qt (UTF-8, "&" mnemonics).
#pragma once

#include "platform/os2/codepage850.h"

#include <QString>

#include <string>

namespace pm {

inline QString ToQt(const std::string& cp850_text) { return QString::fromUtf8(cp850::ToUtf8(cp850_text)); }

inline std::string FromQt(const QString& text) { return cp850::FromUtf8(text.toUtf8().toStdString()); }

// A text whose lines end with CR LF, CR (the message log) or LF, with LF line ends for Qt.
inline QString ToQtLines(const std::string& cp850_text)
{
    QString text = ToQt(cp850_text);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// "~Datei" -> "&Datei"; a literal "&" is doubled so that Qt shows it.
inline QString ToQtLabel(const std::string& cp850_text)
{
    QString label = ToQt(cp850_text);
    label.replace(QLatin1Char('&'), QLatin1String("&&"));
    label.replace(QLatin1Char('~'), QLatin1Char('&'));
    return label;
}

} // namespace pm
