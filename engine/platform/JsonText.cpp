#include "engine/platform/JsonText.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::detail {

namespace {

/// "[json.exception.parse_error.101] parse error at ..." without the library's tag.
std::string Untagged(std::string what) {
    if (auto close = what.find("] "); what.starts_with("[json.exception") && close != std::string::npos)
        what = what.substr(close + 2);
    return what;
}

/// Builds the value from the parser's events. Our own handler rather than the library's
/// callback parser: that one rescans an object at each of its ends (quadratic in the file),
/// and neither refuses a duplicate key nor bounds the nesting.
template <class J>
class Builder {
public:
    explicit Builder(std::string_view text) : _text(text) {}
    /// Hands each element of the top-level list to `each` as soon as it is read, then drops it.
    Builder(std::string_view text, const std::function<std::string(void*)>& each, std::string_view notAList)
        : _text(text), _each(&each), _notAList(notAList) {}

    bool null() { return Put(J(nullptr)); }
    bool boolean(bool v) { return Put(J(v)); }
    bool number_integer(std::int64_t v) { return Put(J(v)); }
    bool number_unsigned(std::uint64_t v) { return Put(J(v)); }
    bool number_float(double v, const std::string&) { return Put(J(v)); }
    bool string(std::string& v) { return Put(J(std::move(v))); }
    bool binary(typename J::binary_t&) { return Fail("binary values are not JSON"); }
    bool start_object(std::size_t) { return Open(J::value_t::object); }
    bool start_array(std::size_t) { return Open(J::value_t::array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(std::string& k) {
        Frame& f = _open.back();
        bool taken;
        if constexpr (std::is_same_v<J, nlohmann::json>)
            taken = f.value->contains(k);  // a sorted map: no second index needed
        else
            taken = !f.seen.insert(k).second;
        if (taken)
            return Fail(
                "the key '" + k + "' is given twice in " +
                (_open.size() == 1 ? std::string("the top-level object") : "the object at " + Path()));
        f.key = std::move(k);
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        std::string what = Untagged(e.what());
        if (what.find(" line ") == std::string::npos) what += " at line " + std::to_string(LineAt(position));
        return Fail("not valid JSON: " + what);
    }

    J& root() { return _root; }
    const std::string& error() const { return _error; }

private:
    struct Frame {
        J* value;
        std::string key;                       // of the member being read, in an object
        std::unordered_set<std::string> seen;  // keys so far, for an object in file order
    };

    bool Fail(std::string message) {
        _error = std::move(message);
        return false;
    }

    J* Insert(J&& v) {
        if (_open.empty()) {
            _root = std::move(v);
            return &_root;
        }
        Frame& f = _open.back();
        if (f.value->is_array()) {
            auto& list = f.value->template get_ref<typename J::array_t&>();
            list.push_back(std::move(v));
            return &list.back();
        }
        auto& members = f.value->template get_ref<typename J::object_t&>();
        return &members.emplace(f.key, std::move(v)).first->second;
    }
    bool Put(J&& v) {
        if (_each && _open.empty()) return Fail(std::string(_notAList));
        Insert(std::move(v));
        return Handed();
    }
    bool Open(typename J::value_t kind) {
        if (_each && _open.empty() && kind != J::value_t::array) return Fail(std::string(_notAList));
        if (_open.size() >= static_cast<std::size_t>(kMaxJsonDepth))
            return Fail("lists and objects nest deeper than " + std::to_string(kMaxJsonDepth) +
                        " levels (at " + Path() + ")");
        _open.push_back(Frame{Insert(J(kind)), {}, {}});
        return true;
    }
    bool Close() {
        _open.pop_back();
        return Handed();
    }
    /// When streaming and an element of the top-level list is complete: hands it on and drops it.
    bool Handed() {
        if (!_each || _open.size() != 1) return true;
        auto& list = _root.template get_ref<typename J::array_t&>();
        std::string error = (*_each)(&list.back());
        list.clear();
        ++_handed;
        return error.empty() || Fail(std::move(error));
    }

    /// Where the innermost open value sits: "objects[3].children[0]"; long paths are cut.
    std::string Path() const {
        constexpr std::size_t kShown = 8;
        std::string path;
        for (std::size_t i = 1; i < _open.size() && i <= kShown; ++i) {
            const Frame& parent = _open[i - 1];
            if (parent.value->is_array())
                path += "[" + std::to_string(i == 1 && _each ? _handed : parent.value->size() - 1) + "]";
            else
                path += (path.empty() ? "" : ".") + parent.key;
        }
        if (_open.size() > kShown + 1) path += "...";
        return path.empty() ? "the top level" : path;
    }

    std::size_t LineAt(std::size_t position) const {
        const std::size_t end = std::min(position, _text.size());
        return 1 + static_cast<std::size_t>(std::count(_text.begin(), _text.begin() + end, '\n'));
    }

    std::string_view _text;
    const std::function<std::string(void*)>* _each = nullptr;
    std::string_view _notAList;
    std::size_t _handed = 0;  // elements of the top-level list handed on so far
    J _root;
    std::vector<Frame> _open;
    std::string _error;
};

template <class J>
std::string Run(Builder<J>& builder, std::string_view text, bool comments) {
    bool ok = false;
    try {
        ok = J::sax_parse(text.begin(), text.end(), &builder, J::input_format_t::json, true, comments);
    } catch (const std::exception& e) {
        return "not valid JSON: " + Untagged(e.what());
    }
    if (!ok) return builder.error().empty() ? std::string("not valid JSON") : builder.error();
    return {};
}

template <class J>
std::string Parse(std::string_view text, J& out, bool comments) {
    Builder<J> builder(text);
    std::string error = Run(builder, text, comments);
    if (error.empty()) out = std::move(builder.root());
    return error;
}

}  // namespace

std::string ParseJsonText(std::string_view text, void* json, bool comments) {
    return Parse(text, *static_cast<nlohmann::json*>(json), comments);
}

std::string ParseOrderedJsonText(std::string_view text, void* json, bool comments) {
    return Parse(text, *static_cast<nlohmann::ordered_json*>(json), comments);
}

std::string ParseOrderedJsonListText(std::string_view text, const std::function<std::string(void*)>& each,
                                     std::string_view notAList) {
    Builder<nlohmann::ordered_json> builder(text, each, notAList);
    return Run(builder, text, false);
}

}  // namespace engine::detail
