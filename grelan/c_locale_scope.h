// Switches the calling thread to the C locale while formatted output is written, so numbers in
// files always use a decimal point whatever locale the program runs in.
#pragma once

#include <clocale>
#include <locale.h>

namespace grelan {

class CLocaleScope {
public:
    CLocaleScope()
    {
        static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        if (c_locale != static_cast<locale_t>(0))
            previous_ = uselocale(c_locale);
    }
    ~CLocaleScope()
    {
        if (previous_ != static_cast<locale_t>(0))
            uselocale(previous_);
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t previous_ = static_cast<locale_t>(0);
};

} // namespace grelan
