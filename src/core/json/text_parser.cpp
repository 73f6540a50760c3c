/*
 * Parses JSON text into a JsonNode tree by feeding the library's parse events to a builder. The
 * builder keeps a stack of open containers: a scalar is placed in the top one, while a start event
 * places an empty container and pushes it, and an end event pops it. A key event only stores the
 * name until its value arrives. A handler that returns false stops the parse, and parseJsonText
 * then reports why.
 */
#include "core/json/text_parser.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace core::json {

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

  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& error) override {
    failure = error.what();
    return false;
  }

  std::string failure;

 private:
  // The count of members from which a name is looked up through the index instead of by a scan.
  // Small objects never pay for a hash map.
  static constexpr std::size_t kIndexFrom = 16;

  struct Frame {
    // Points into the parent's container. It stays valid because the parent gets no new member
    // until this frame is popped, so its vector cannot move meanwhile.
    JsonNode* node;
    std::string key;
    std::unordered_map<std::string, std::size_t> index;
  };

  // Puts a value where the next one belongs and returns its address, which open() needs for its
  // frame. With no open container the value is the root.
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
      // Built once, when the 17th value arrives: the 16 names already present are entered with
      // their positions.
      if (frame.index.empty())
        for (std::size_t i = 0; i < object.size(); ++i) frame.index.emplace(object[i].first, i);
      if (auto found = frame.index.find(frame.key); found != frame.index.end())
        existing = found->second;
    }
    // A repeated name keeps its position and takes the new value, so {"a":1,"b":2,"a":3} gives
    // a=3, then b=2.
    if (existing) {
      object[*existing].second = std::move(v);
      return &object[*existing].second;
    }
    // Must come before the append: the size is still the new member's position, and the next line
    // moves the key away.
    if (!frame.index.empty()) frame.index.emplace(frame.key, object.size());
    object.emplace_back(std::move(frame.key), std::move(v));
    return &object.back().second;
  }

  bool value(JsonNode&& v) {
    place(std::move(v));
    return true;
  }

  bool open(JsonNode&& container) {
    // 512 nested containers pass and the 513th is refused. Here failure stays empty, which is how
    // parseJsonText knows this case.
    if (frames_.size() >= kMaxTextDepth) return false;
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

std::optional<JsonNode> parseJsonText(std::string_view text, std::string* failure) {
  DocumentBuilder builder;
  bool ok = false;
  try {
    // The last argument makes the parse strict, so text left over after the value is an error.
    ok = JsonNode::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true);
  } catch (const std::exception& error) {
    builder.failure = error.what();
    ok = false;
  }
  if (ok) return std::move(builder.root);
  if (failure != nullptr) {
    *failure = builder.failure.empty() ? "JSON nested too deeply" : std::move(builder.failure);
  }
  return std::nullopt;
}

}  // namespace core::json
