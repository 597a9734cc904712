// The writer reads the document again, for the scene as it was and where
// each of its lines stands, and compares each item's rows, written both
// ways, with the scene after the run: a row whose text is the same keeps
// the file's line.  New items follow a sibling of the file (the keywords
// it has, in its order, its other lines as they are).
#include "sim/files/lws_writer.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "sim/files/lws_fields.h"
#include "sim/files/lws_keywords.h"
#include "sim/files/lws_reader.h"
#include "sim/files/scene_file.h"

namespace sim {

namespace {

constexpr int kFirstIdVersion = 4;
constexpr unsigned kKindShift = 28;
constexpr unsigned kBoneNumberShift = 16;
constexpr std::uint32_t kSerialMask = 0x0FFFFFFFu;
constexpr std::uint32_t kBoneObjectMask = 0xFFFFu, kBoneNumberMask = 0xFFFu;
constexpr std::size_t kCameraChannels = 6, kChannels = 9;

struct Edit {
  std::size_t begin, end;
  std::string text;
  std::size_t order;  // among edits at one place, the order they were made
};

std::string_view motionKeyword(Kind kind) {
  switch (kind) {
    case Kind::Object: return "ObjectMotion";
    case Kind::Light: return "LightMotion";
    case Kind::Camera: return "CameraMotion";
    case Kind::Bone: return "BoneMotion";
  }
  return "ObjectMotion";
}

std::string keyText(const Key &key) {
  std::string text = "Key " + lwsNumber(key.value) + ' ' + lwsNumber(key.time) + ' ' +
                     lwsInteger(static_cast<int>(key.span));
  for (double p : key.parameters.values()) text += ' ' + lwsNumber(p);
  return text;
}

class Writer final : private LwsWriting {
 public:
  Writer(const LwsDocument &document, const Scene &after)
      : document_((document.indexLines(), document)), after_(after), read_(readLayoutScene(document, fileName_, true)),
        before_(read_.contents.scene), layout_(read_.layout) {}

  std::string write() {
    for (std::size_t i = 0; i < before_.items.size(); ++i) placeOf_.emplace(before_.items[i].id, i);
    for (const Item &item : before_.items)
      if (after_.find(item.id) == nullptr) fail("the run removed " + describe(item) + ", which a Layout scene written back cannot leave out");
    number();
    for (std::size_t i = 0; i < before_.items.size(); ++i) changedItem(i);
    for (const Item &item : after_.items)
      if (!placeOf_.count(item.id)) newItem(item);
    currentFrame();
    return applied();
  }

 private:
  [[noreturn]] static void fail(const std::string &what) { throw SceneFileError("cannot write the Layout scene: " + what); }

  static std::string describe(const Item &item) { return quotedForMessage(item.name); }

  const std::string &eol() const { return newLineEnd_; }

  // Each item's reference in the file's notation: the file's own
  // identifiers, new ones for new items (version 4 and 5); the numbers
  // of version 3, where new items come after the file's of their kind.
  void number() {
    std::unordered_set<std::uint32_t> used;
    std::array<std::uint32_t, 4> nextSerial{};
    std::unordered_map<std::uint32_t, std::uint32_t> nextBone;   // owner bits: next bone number
    std::unordered_map<std::uint64_t, std::uint32_t> ownerBits;  // object id: its bones' owner bits
    for (std::size_t i = 0; i < before_.items.size(); ++i) {
      const Item &item = before_.items[i];
      const std::uint32_t fileId = layout_.items[i].fileId;
      used.insert(fileId);
      if (item.kind == Kind::Bone) {
        const std::uint32_t owner = fileId & kBoneObjectMask;
        ownerBits.emplace(item.object, owner);
        std::uint32_t &next = nextBone[owner];
        next = std::max(next, ((fileId >> kBoneNumberShift) & kBoneNumberMask) + 1);
      } else {
        std::uint32_t &next = nextSerial[static_cast<std::size_t>(item.kind) - 1];
        next = std::max(next, (fileId & kSerialMask) + 1);
      }
    }
    // Version 3: numbers by kind in file order, bones within their object.
    std::array<std::uint32_t, 3> ordinals{};
    std::unordered_map<std::uint64_t, std::uint32_t> objectOrdinal, bonesOf;
    auto v3 = [&](const Item &item) {
      if (item.kind == Kind::Bone) {
        auto owner = objectOrdinal.find(item.object);
        if (owner == objectOrdinal.end()) fail("the bone " + describe(item) + " belongs to no object of the scene");
        std::uint32_t &count = bonesOf[item.object];
        if (count >= kMaxBonesPerObject || owner->second > kBoneObjectMask)
          fail("the object of the bone " + describe(item) + " holds more bones than a scene file's notation can number");
        refs_[item.id] = (4u << kKindShift) | (count++ << kBoneNumberShift) | owner->second;
        return;
      }
      const std::uint32_t ordinal = ordinals[static_cast<std::size_t>(item.kind) - 1]++;
      if (item.kind == Kind::Object) objectOrdinal[item.id] = ordinal;
      refs_[item.id] = (static_cast<std::uint32_t>(item.kind) << kKindShift) | ordinal;
    };
    if (layout_.version < kFirstIdVersion) {
      // The file's items keep their numbers; new ones follow them.
      for (const Item &item : before_.items)
        if (item.kind != Kind::Bone) v3(item);
      for (const Item &item : after_.items)
        if (item.kind != Kind::Bone && !placeOf_.count(item.id)) v3(item);
      for (const Item &item : before_.items)
        if (item.kind == Kind::Bone) v3(*after_.find(item.id));
      for (const Item &item : after_.items)
        if (item.kind == Kind::Bone && !placeOf_.count(item.id)) v3(item);
      return;
    }
    for (std::size_t i = 0; i < before_.items.size(); ++i) refs_[before_.items[i].id] = layout_.items[i].fileId;
    for (const Item &item : after_.items) {
      if (placeOf_.count(item.id)) continue;
      std::uint32_t id = 0;
      if (item.kind == Kind::Bone) {
        auto owner = ownerBits.find(item.object);
        std::uint32_t bits = 0;
        if (owner != ownerBits.end()) {
          bits = owner->second;
        } else {
          auto object = refs_.find(item.object);
          if (object == refs_.end()) fail("the bone " + describe(item) + " belongs to no object of the scene");
          bits = object->second & kBoneObjectMask;
          ownerBits.emplace(item.object, bits);
        }
        std::uint32_t &next = nextBone[bits];
        while (next <= kBoneNumberMask && used.count((4u << kKindShift) | (next << kBoneNumberShift) | bits)) ++next;
        if (next >= kMaxBonesPerObject)
          fail("the object of the bone " + describe(item) + " holds more bones than a scene file's notation can number");
        id = (4u << kKindShift) | (next++ << kBoneNumberShift) | bits;
      } else {
        std::uint32_t &next = nextSerial[static_cast<std::size_t>(item.kind) - 1];
        const std::uint32_t kind = static_cast<std::uint32_t>(item.kind) << kKindShift;
        while (next <= kSerialMask && used.count(kind | next)) ++next;
        if (next > kSerialMask) fail("no identifier is left for " + describe(item));
        id = kind | next++;
      }
      used.insert(id);
      refs_[item.id] = id;
    }
  }

  std::string reference(const Item &item, LwsReference which, std::uint64_t id) const override {
    if (id == 0) return which == LwsReference::Goal && layout_.version < kFirstIdVersion ? "0" : lwsHex(0);
    auto found = refs_.find(id);
    if (found == refs_.end()) fail("the item " + describe(item) + " refers to an item the scene does not hold");
    if (which == LwsReference::Goal && layout_.version < kFirstIdVersion) {
      const Item *goal = after_.find(id);
      if (goal == nullptr || goal->kind != Kind::Object)
        fail("the goal of " + describe(item) + ", " + (goal ? describe(*goal) : std::string("?")) +
             ", is no object, and a version 3 scene names only objects as goals");
      return lwsInteger((found->second & kSerialMask) + 1);
    }
    return lwsHex(found->second);
  }

  void edit(std::size_t begin, std::size_t end, std::string text) {
    edits_.push_back({begin, end, std::move(text), edits_.size()});
  }

  std::size_t lineAfter(std::size_t offset) const { return document_.lineEndWithBreak(document_.lineOf(offset)); }

  std::string rowLine(const LwsRow &row, const Item &item) const {
    return std::string(row.keyword) + ' ' + row.format(item, *this);
  }

  static void checkName(const Item &item) {
    if (item.name.find_first_of("\r\n") != std::string::npos)
      fail("the name " + describe(item) + " holds a line break, which a line of a Layout scene cannot");
  }

  // An order key: a row's place among an item's lines, the motion between
  // the rows before it and those after it.
  static int orderOf(int row) {
    if (row == LwsStatement::kDeclaration) return -1;
    if (row == LwsStatement::kMotion) return static_cast<int>(lwsRowsBeforeMotion()) * 2 - 1;
    return row * 2;
  }

  void changedItem(std::size_t place) {
    const Item &before = before_.items[place];
    const Item &after = *after_.find(before.id);
    const LwsItemLines &lines = layout_.items[place];
    const std::span<const LwsRow> rows = lwsRows();
    if (after.name != before.name) checkName(after);
    if (before.kind == Kind::Object && before.pointCount == 0 && after.name != before.name) {
      const LwsStatement &declaration = lines.statements.front();
      edit(declaration.begin, declaration.end, declarationText(after));
    }
    std::vector<bool> had(rows.size(), false);
    for (const LwsStatement &statement : lines.statements) {
      if (statement.row < 0) continue;
      const LwsRow &row = rows[static_cast<std::size_t>(statement.row)];
      had[static_cast<std::size_t>(statement.row)] = true;
      const std::string was = row.format(before, *this), now = row.format(after, *this);
      if (was == now) continue;
      if (lwsRowPresent(row, after)) {
        edit(statement.begin, statement.end, rowLine(row, after));
      } else {
        removeStatement(statement);
      }
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const LwsRow &row = rows[r];
      if (had[r] || (row.kinds & kindBit(after.kind)) == 0 || !lwsRowPresent(row, after)) continue;
      if (lwsRowPresent(row, before) && row.format(before, *this) == row.format(after, *this)) continue;
      // After the item's last line that comes before this row.
      const LwsStatement *previous = &lines.statements.front();
      for (const LwsStatement &statement : lines.statements)
        if (statement.row != LwsStatement::kVerbatim && statement.row != LwsStatement::kBlock &&
            orderOf(statement.row) < orderOf(static_cast<int>(r)) && orderOf(statement.row) >= orderOf(previous->row))
          previous = &statement;
      const std::size_t at = lineAfter(previous->end);
      edit(at, at, lineBreakBefore(at) + rowLine(row, after) + eol());
    }
    for (std::size_t c = 0; c < kChannels; ++c) changedEnvelope(lines.envelopes[c], before.channels[c], after.channels[c]);
  }

  // A line end to put before a line inserted at the very end of a file
  // whose last line has none.
  std::string lineBreakBefore(std::size_t at) const {
    const std::string &text = document_.text();
    return at == text.size() && !text.empty() && text.back() != '\n' ? eol() : std::string();
  }

  void removeStatement(const LwsStatement &statement) {
    const std::size_t line = document_.lineOf(statement.begin);
    const std::size_t lineBegin = document_.lineStart(line);
    const std::string_view text = document_.line(line);
    const bool wholeLine = statement.end == lineBegin + text.size() &&
                           text.substr(0, statement.begin - lineBegin).find_first_not_of(" \t") == std::string_view::npos;
    if (wholeLine)
      edit(lineBegin, document_.lineEndWithBreak(line), "");
    else
      edit(statement.begin, statement.end, "");
  }

  std::string indentOf(std::size_t line) const {
    const std::string_view text = document_.line(line);
    return std::string(text.substr(0, text.find_first_not_of(" \t")));
  }

  void changedEnvelope(const LwsEnvelope &lines, const Channel &before, const Channel &after) {
    if (!lines.present || before.keys == after.keys) return;
    const std::string indent = indentOf(lines.countLine);
    std::size_t j = 0;  // the next key of before
    for (const Key &key : after.keys) {
      while (j < before.keys.size() && before.keys[j].time < key.time) {
        const std::size_t line = lines.keyLines[j++];
        edit(document_.lineStart(line), document_.lineEndWithBreak(line), "");
      }
      if (j < before.keys.size() && before.keys[j].time == key.time) {
        const Key &was = before.keys[j];
        const std::size_t line = lines.keyLines[j++];
        if (was == key) continue;
        edit(document_.lineStart(line), document_.lineStart(line) + document_.line(line).size(), indent + keyLineText(was, key, line));
        continue;
      }
      const std::size_t at = document_.lineStart(j < before.keys.size() ? lines.keyLines[j] : lines.endLine);
      edit(at, at, indent + keyText(key) + eol());
    }
    for (; j < before.keys.size(); ++j) {
      const std::size_t line = lines.keyLines[j];
      edit(document_.lineStart(line), document_.lineEndWithBreak(line), "");
    }
    if (after.keys.size() != before.keys.size()) {
      const std::size_t line = lines.countLine;
      edit(document_.lineStart(line), document_.lineStart(line) + document_.line(line).size(),
           indent + lwsInteger(static_cast<long long>(after.keys.size())));
    }
  }

  // A key line whose value alone changed keeps the rest of its text.
  std::string keyLineText(const Key &was, const Key &now, std::size_t line) const {
    if (was.time != now.time || was.span != now.span || was.parameters != now.parameters) return keyText(now);
    std::string_view text = document_.line(line);
    text.remove_prefix(text.find_first_not_of(" \t"));
    // "Key" then the value's word.
    std::size_t at = text.find_first_of(" \t");
    at = text.find_first_not_of(" \t", at);
    const std::size_t valueEnd = text.find_first_of(" \t", at);
    return "Key " + lwsNumber(now.value) + std::string(text.substr(valueEnd == std::string_view::npos ? text.size() : valueEnd));
  }

  std::string declarationText(const Item &item) const {
    const bool ids = layout_.version >= kFirstIdVersion;
    const std::string id = ids ? lwsHex(refs_.at(item.id)) : std::string();
    switch (item.kind) {
      case Kind::Object:
        if (item.pointCount != 0)
          fail("the run made " + describe(item) + ", a copy of a loaded object, whose object file the scene does not name");
        return "AddNullObject " + (ids ? id + ' ' : std::string()) + item.name;
      case Kind::Bone: return ids ? "AddBone " + id : "AddBone";
      case Kind::Light: return ids ? "AddLight " + id : "AddLight";
      case Kind::Camera: return ids ? "AddCamera " + id : "AddCamera";
    }
    return {};
  }

  std::string motionText(const Item &item) const {
    const std::size_t channels = item.kind == Kind::Camera ? kCameraChannels : kChannels;
    std::string text = std::string(motionKeyword(item.kind)) + eol() + "NumChannels " + lwsInteger(static_cast<long long>(channels)) + eol();
    for (std::size_t c = 0; c < channels; ++c) {
      const Channel &channel = item.channels[c];
      std::vector<Key> keys = channel.keys;
      if (keys.empty()) keys.push_back(Key{0.0, channel.value, Span::Tcb, {}});
      text += "Channel " + lwsInteger(static_cast<long long>(c)) + eol() + "{ Envelope" + eol() + "  " +
              lwsInteger(static_cast<long long>(keys.size())) + eol();
      for (const Key &key : keys) text += "  " + keyText(key) + eol();
      text += "  Behaviors " + lwsInteger(static_cast<int>(channel.pre)) + ' ' + lwsInteger(static_cast<int>(channel.post)) +
              eol() + "}" + eol();
    }
    return text;
  }

  // The file's item after which a new item's lines are modelled: the last
  // bone of the same object (else of any), the last null (else object),
  // light or camera; -1 for none.
  int templateFor(const Item &item) const {
    int best = -1, fallback = -1;
    for (std::size_t i = 0; i < before_.items.size(); ++i) {
      const Item &candidate = before_.items[i];
      if (candidate.kind != item.kind) continue;
      fallback = static_cast<int>(i);
      const bool close = item.kind == Kind::Bone ? candidate.object == item.object
                         : item.kind == Kind::Object ? (candidate.pointCount == 0) == (item.pointCount == 0)
                                                      : true;
      if (close) best = static_cast<int>(i);
    }
    return best >= 0 ? best : fallback;
  }

  void newItem(const Item &item) {
    checkName(item);
    const std::span<const LwsRow> rows = lwsRows();
    struct Line {
      int order;
      std::string text;
      bool motion = false;  // the place of the item's motion
    };
    std::vector<Line> lines;
    std::vector<bool> had(rows.size(), false);
    bool motion = false;
    const int model = templateFor(item);
    if (model >= 0) {
      const Item &sibling = before_.items[static_cast<std::size_t>(model)];
      int order = -1;
      for (const LwsStatement &statement : layout_.items[static_cast<std::size_t>(model)].statements) {
        const std::string_view text = std::string_view(document_.text()).substr(statement.begin, statement.end - statement.begin);
        if (statement.row >= 0) {
          const LwsRow &row = rows[static_cast<std::size_t>(statement.row)];
          had[static_cast<std::size_t>(statement.row)] = true;
          order = orderOf(statement.row);
          if (row.present != nullptr && !row.present(item)) continue;
          lines.push_back(
              {order, row.format(sibling, *this) == row.format(item, *this) ? std::string(text) : rowLine(row, item), false});
        } else if (statement.row == LwsStatement::kMotion) {
          order = orderOf(statement.row);
          lines.push_back({order, "", true});
          motion = true;
        } else if (statement.row == LwsStatement::kVerbatim) {
          lines.push_back({order, std::string(text), false});
        }
      }
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const LwsRow &row = rows[r];
      if (had[r] || (row.kinds & kindBit(item.kind)) == 0 || !lwsRowPresent(row, item)) continue;
      lines.push_back({orderOf(static_cast<int>(r)), rowLine(row, item), false});
    }
    if (!motion) lines.push_back({orderOf(LwsStatement::kMotion), "", true});
    std::stable_sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) { return a.order < b.order; });
    std::string text = declarationText(item) + eol();
    for (const Line &line : lines) text += line.motion ? motionText(item) : line.text + eol();
    const std::size_t at = placeFor(item);
    edit(at, at, lineBreakBefore(at) + text);
  }

  std::size_t placeFor(const Item &item) const {
    std::size_t line = 0;
    if (item.kind == Kind::Bone) {
      auto owner = placeOf_.find(item.object);
      if (owner == placeOf_.end()) fail("the run made the bone " + describe(item) + " of an object it made, which is not written");
      line = layout_.items[owner->second].bonesEnd;
    } else {
      const std::size_t k = static_cast<std::size_t>(item.kind) - 1;
      line = layout_.groupEnd[k];
      for (std::size_t before = k; line == 0 && before-- > 0;) line = layout_.groupEnd[before];
      if (line == 0) line = document_.lineCount();
    }
    return line >= document_.lineCount() ? document_.text().size() : document_.lineStart(line);
  }

  void currentFrame() {
    if (!layout_.currentFrame || after_.time == before_.time) return;
    edit(layout_.currentFrame->begin, layout_.currentFrame->end,
         "CurrentFrame " + lwsNumber(after_.time * layout_.framesPerSecond));
  }

  std::string applied() {
    std::stable_sort(edits_.begin(), edits_.end(), [](const Edit &a, const Edit &b) {
      return a.begin != b.begin ? a.begin < b.begin : a.order < b.order;
    });
    const std::string &text = document_.text();
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    std::size_t at = 0;
    for (const Edit &e : edits_) {
      if (e.begin < at) continue;  // inside a line already rewritten or removed
      out.append(text, at, e.begin - at);
      out += e.text;
      at = e.end;
    }
    out.append(text, at, std::string::npos);
    return out;
  }

  const std::string fileName_ = "the scene read";
  const LwsDocument &document_;
  const Scene &after_;
  LwsRead read_;
  const Scene &before_;
  const LwsLayout &layout_;
  const std::string newLineEnd_{document_.newLineEnd()};
  std::unordered_map<std::uint64_t, std::size_t> placeOf_;
  std::unordered_map<std::uint64_t, std::uint32_t> refs_;
  std::vector<Edit> edits_;
};

}  // namespace

std::string formatLayoutScene(const LwsDocument &document, const Scene &after) { return Writer(document, after).write(); }

}  // namespace sim
