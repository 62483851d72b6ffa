/*
 * Parses JSON text in two passes over the same characters. The first pass drives DepthProbe, which
 * only counts open objects and arrays and stops at the first one too many. The second builds the
 * value, and runs only when the first accepted the whole text. Failures come back as nullopt with
 * a reason in the caller's error string, which is left untouched on success.
 */
#include "engine/Json.h"

namespace
{
// Measures nesting without building anything, so the real parse never sees a deep text.
class DepthProbe : public nlohmann::json_sax<nlohmann::json>
{
  public:
    explicit DepthProbe(int maxDepth) : m_maxDepth(maxDepth) {}

    bool tooDeep = false;
    std::string error;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override
    {
        error = "at byte " + std::to_string(position) + ": " + ShortMessage(ex.what());
        return false;
    }

  private:
    // The bracketed tag spells parse_error with an underscore, so the search lands on the sentence
    // after it. A message without that phrase is kept whole.
    static std::string ShortMessage(std::string what)
    {
        // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..." -> after ": "
        auto pos = what.find("parse error");
        if (pos != std::string::npos)
        {
            what = what.substr(pos);
        }
        return what;
    }
    bool Enter()
    {
        // Counts before comparing, so exactly m_maxDepth levels pass: with a limit of 2, [[1]] is
        // accepted and the third bracket of [[[1]]] stops the parse.
        if (++m_depth > m_maxDepth)
        {
            tooDeep = true;
            return false;
        }
        return true;
    }
    bool Leave()
    {
        --m_depth;
        return true;
    }
    int m_maxDepth;
    int m_depth = 0;
};
} // namespace

namespace Json
{
std::optional<nlohmann::json> Parse(std::string_view text, std::string& error, int maxDepth)
{
    DepthProbe probe(maxDepth);
    bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &probe,
                                        nlohmann::json::input_format_t::json, true, false);
    // Tested before ok, because stopping on depth also makes sax_parse return false but leaves
    // probe.error empty.
    if (probe.tooDeep)
    {
        error = "nesting deeper than " + std::to_string(maxDepth) + " levels";
        return std::nullopt;
    }
    if (!ok)
    {
        error = probe.error.empty() ? std::string("not valid JSON") : probe.error;
        return std::nullopt;
    }
    // With exceptions turned off, a failure yields a discarded value instead of a throw.
    nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false, false);
    if (value.is_discarded())
    {
        error = "not valid JSON";
        return std::nullopt;
    }
    return value;
}
} // namespace Json
