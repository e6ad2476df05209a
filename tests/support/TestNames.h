#pragma once

#include <iomanip>
#include <sstream>
#include <string>

/** A number as part of a test name, which allows only letters, digits and underscores:
    "-" becomes "minus", "." becomes "p". */
inline std::string numberName (double value, int digits = 15)
{
    std::ostringstream text;
    text << std::setprecision (digits) << value;
    std::string name;

    for (const char c : text.str())
        name += c == '-' ? std::string ("minus") : c == '.' ? std::string ("p")
                                               : c == '+'   ? std::string()
                                                            : std::string (1, c);

    return name;
}

/** A float shown with the digits a float holds. */
inline std::string numberName (float value)
{
    return numberName (static_cast<double> (value), 7);
}
