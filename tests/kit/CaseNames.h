#pragma once

// Plain C++ and GoogleTest only: the engine's tests, which build without JUCE, use it too.

#include <gtest/gtest.h>

#include <cctype>
#include <iomanip>
#include <sstream>
#include <string>

namespace testkit
{
/** A test over a table of cases of type Case, on the given fixture. */
template <typename Case, typename Fixture = ::testing::Test>
class CaseTest : public Fixture, public ::testing::WithParamInterface<Case>
{
};

/** Text as part of a test name, which allows only letters, digits and underscores: "-" becomes
    "minus", "." becomes "p", "+" goes, and any other run of characters becomes one "_" between
    words. */
inline std::string legalName (const std::string& text)
{
    std::string name;

    for (const char c : text)
    {
        if (c == '-')
            name += "minus";
        else if (c == '.')
            name += "p";
        else if (std::isalnum ((unsigned char) c))
            name += c;
        else if (c != '+' && ! name.empty() && name.back() != '_')
            name += '_';
    }

    while (! name.empty() && name.back() == '_')
        name.pop_back();

    return name;
}

/** A number as part of a test name. */
inline std::string numberName (double value, int digits = 15)
{
    std::ostringstream text;
    text << std::setprecision (digits) << value;
    return legalName (text.str());
}

/** A float shown with the digits a float holds. */
inline std::string numberName (float value)
{
    return numberName (static_cast<double> (value), 7);
}

/** Names each case of a table after its `name` member. */
struct ByName
{
    template <typename Case>
    std::string operator() (const ::testing::TestParamInfo<Case>& info) const
    {
        return legalName (info.param.name);
    }
};

/** Names each case after what its PrintTo shows, so the name and a failure's report agree. */
struct ByDescription
{
    template <typename Case>
    std::string operator() (const ::testing::TestParamInfo<Case>& info) const
    {
        return legalName (::testing::PrintToString (info.param));
    }
};
} // namespace testkit
