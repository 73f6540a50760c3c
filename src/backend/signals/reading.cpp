#include "backend/signals/reading.h"

#include <limits>
#include <unordered_map>
#include <utility>

namespace backend::signals {
namespace {

// Builds the document event by event. nlohmann's own builder looks every new member up
// linearly in its ordered map, which makes large objects quadratic; here an object indexes
// its names once it grows past a few members.
class DocumentBuilder : public nlohmann::json_sax<JsonNode> {
 public:
  JsonNode root;

  bool null() override { return value(JsonNode(nullptr)); }
  bool boolean(bool v) override { return value(JsonNode(v)); }
  bool number_integer(number_integer_t v) override { return value(JsonNode(v)); }
  bool number_unsigned(number_unsigned_t v) override { return value(JsonNode(v)); }
  bool number_float(number_float_t v, const string_t&) override { return value(JsonNode(v)); }
  bool string(string_t& v) override { return value(JsonNode(std::move(v))); }
  bool binary(binary_t&) override { return false; }

  bool start_object(std::size_t) override { return open(JsonNode::object()); }
  bool key(string_t& name) override {
    frames_.back().key = std::move(name);
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(JsonNode::array()); }
  bool end_array() override { return close(); }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  static constexpr std::size_t kIndexFrom = 16;

  struct Frame {
    JsonNode* node;
    std::string key;
    std::unordered_map<std::string, std::size_t> index;
  };

  JsonNode* place(JsonNode&& v) {
    if (frames_.empty()) {
      root = std::move(v);
      return &root;
    }
    Frame& frame = frames_.back();
    if (frame.node->is_array()) {
      auto& array = frame.node->get_ref<JsonNode::array_t&>();
      array.push_back(std::move(v));
      return &array.back();
    }
    // The map's own vector: appending through it skips the map's linear duplicate check.
    auto& object =
        static_cast<JsonNode::object_t::Container&>(frame.node->get_ref<JsonNode::object_t&>());
    std::optional<std::size_t> existing;
    if (object.size() < kIndexFrom) {
      for (std::size_t i = 0; i < object.size(); ++i)
        if (object[i].first == frame.key) existing = i;
    } else {
      if (frame.index.empty())
        for (std::size_t i = 0; i < object.size(); ++i) frame.index.emplace(object[i].first, i);
      if (auto found = frame.index.find(frame.key); found != frame.index.end())
        existing = found->second;
    }
    if (existing) {
      object[*existing].second = std::move(v);
      return &object[*existing].second;
    }
    if (!frame.index.empty()) frame.index.emplace(frame.key, object.size());
    object.emplace_back(std::move(frame.key), std::move(v));
    return &object.back().second;
  }

  bool value(JsonNode&& v) {
    place(std::move(v));
    return true;
  }

  bool open(JsonNode&& container) {
    if (frames_.size() >= kMaxSignalDepth) return false;
    JsonNode* node = place(std::move(container));
    frames_.push_back(Frame{node, {}, {}});
    return true;
  }

  bool close() {
    frames_.pop_back();
    return true;
  }

  std::vector<Frame> frames_;
};

}  // namespace

std::optional<JsonNode> parseSignalText(std::string_view text) {
  DocumentBuilder builder;
  bool ok = false;
  try {
    ok = JsonNode::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true);
  } catch (const std::exception&) {
    ok = false;
  }
  if (!ok) return std::nullopt;
  return std::move(builder.root);
}

const JsonNode* member(const JsonNode& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

bool hasMember(const JsonNode& object, std::string_view key) {
  return member(object, key) != nullptr;
}

const JsonNode& required(const JsonNode& object, std::string_view key) {
  if (!object.is_object())
    throw SignalFormatError("object expected when reading \"" + std::string(key) + "\"");
  auto found = object.find(key);
  if (found == object.end()) throw core::KeyError("key not found: " + std::string(key));
  return *found;
}

bool isInteger(const JsonNode& value) {
  if (value.is_number_unsigned())
    return value.get<std::uint64_t>() <=
           static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  return value.is_number_integer();
}

std::string textOf(const JsonNode& value) {
  return value.is_string() ? value.get<std::string>() : std::string();
}

std::int64_t intOf(const JsonNode& value) {
  return isInteger(value) ? value.get<std::int64_t>() : 0;
}

bool boolOf(const JsonNode& value) {
  return value.is_boolean() ? value.get<bool>() : false;
}

double floatOf(const JsonNode& value) {
  if (isInteger(value)) return static_cast<double>(value.get<std::int64_t>());
  if (value.is_number_float()) return value.get<double>();
  return 0.0;
}

std::string optText(const JsonNode& object, std::string_view key) {
  const JsonNode* v = member(object, key);
  return v ? textOf(*v) : std::string();
}

std::int64_t optInt(const JsonNode& object, std::string_view key) {
  const JsonNode* v = member(object, key);
  return v ? intOf(*v) : 0;
}

bool optBool(const JsonNode& object, std::string_view key) {
  const JsonNode* v = member(object, key);
  return v ? boolOf(*v) : false;
}

double optFloat(const JsonNode& object, std::string_view key) {
  const JsonNode* v = member(object, key);
  return v ? floatOf(*v) : 0.0;
}

std::string reqText(const JsonNode& object, std::string_view key) {
  return textOf(required(object, key));
}

std::int64_t reqInt(const JsonNode& object, std::string_view key) {
  return intOf(required(object, key));
}

bool reqBool(const JsonNode& object, std::string_view key) {
  return boolOf(required(object, key));
}

const JsonNode& arrayOf(const JsonNode& value, std::string_view what) {
  if (!value.is_array())
    throw SignalFormatError("array expected for \"" + std::string(what) + "\"");
  return value;
}

const JsonNode& objectOf(const JsonNode& value, std::string_view what) {
  if (!value.is_object())
    throw SignalFormatError("object expected for \"" + std::string(what) + "\"");
  return value;
}

std::vector<std::string> textList(const JsonNode& value, std::string_view what) {
  std::vector<std::string> out;
  const JsonNode& array = arrayOf(value, what);
  out.reserve(array.size());
  for (const auto& element : array) out.push_back(textOf(element));
  return out;
}

std::vector<std::string> textListIfArray(const JsonNode& value) {
  if (!value.is_array()) return {};
  return textList(value, "");
}

std::string compactText(const JsonNode& value) {
  return value.dump(-1, ' ', false, JsonNode::error_handler_t::replace);
}

}  // namespace backend::signals
