/*
 * Turns the table of particle types into ParticleType objects and keeps the running emitters under
 * drawn names. init() passes a record through four readers; the sheet comes first because the
 * frame numbers are checked against it. A starter draws a free name, hands the type to the
 * platform's particle system, stores the emitter under that name and places it; later calls reach
 * it by name. A node removed from outside stays in the map until the next sweep, which runs on a
 * frame or before a name is drawn, so the lookups treat removed emitters as missing.
 */
#include "common/ui/aparticle.h"

#include <algorithm>
#include <numeric>

#include "base/fields.h"
#include "base/number.h"
#include "common/pair_list.h"
#include "platform/display/display.h"
#include "platform/folders.h"
#include "platform/platform.h"

namespace gm {
namespace {

constexpr double LOOPING_RATE = 12;
constexpr double ONE_SHOT_RATE = 8;
// These bound both the drawn number and the size of the map, which the two kinds of emitter share.
// With 1000 emitters of either kind running, newEmitter() fails while one-shot emitters can still
// start.
constexpr int LOOPING_NAMES = 1000;
constexpr int ONE_SHOT_NAMES = 10000;

// Callers index the result without checking its size, so this relies on reject() not returning.
// The same holds for the other readers, which go on after a reject() as if the value were good.
std::vector<double> numbersOf(const Fields& fields, std::string_view name, std::size_t count) {
    const List& list = fields.list(name);
    if (list.size() != count || !std::ranges::all_of(list, &Value::isNumber)) {
        fields.reject(name, fmt::format("expected {} numbers", count));
    }
    std::vector<double> numbers;
    for (const Value& number : list) numbers.push_back(number.asNumber());
    return numbers;
}

/// Leaves `pair` alone when the field is missing.
template <class Pair>
void readPair(const Fields& fields, std::string_view name, Pair& pair) {
    if (!fields.has(name)) return;
    const auto numbers = numbersOf(fields, name, 2);
    pair = {numbers[0], numbers[1]};
}

// A plain number becomes a spread with equal ends: 40 gives {40, 40}. When the field yields no
// number, the spread keeps the value it came with.
void readSpread(const Fields& fields, std::string_view name, Spread& spread) {
    if (fields[name].isList()) return readPair(fields, name, spread);
    if (const auto number = fields.optionalNumber(name)) spread = {*number, *number};
}

// An empty result lets readLook() tell a missing colour from a given one.
std::optional<Color> readColor(const Fields& fields, std::string_view name) {
    if (!fields.has(name)) return std::nullopt;
    const auto bytes = numbersOf(fields, name, 3);
    return Color::fromBytes(bytes[0], bytes[1], bytes[2]);
}

ImageSheetPtr readSheet(const Fields& fields, Platform& platform) {
    // The path starts one folder above "res".
    const std::string path = fields.text("imagePath");
    // "res/images/fx_dust.png" becomes "images/fx_dust.png" here and is then joined to the
    // resources folder.
    const Path file = platform.folders().resources / Path(path).lexically_relative("res");
    const TexturePtr texture = platform.display().loadTexture(file);
    if (!texture) fields.reject("imagePath", fmt::format("there is no picture \"{}\"", path));

    const std::string sheetRec = fields.text("sheetRec", "");
    // The whole picture serves as a single frame, so readFrames() then has frame 1 to list.
    if (sheetRec.empty()) return std::make_shared<ImageSheet>(ImageSheet::uniform(texture, texture->size(), 1));
    const Value settings = parseTable(sheetRec).entries;
    // The longer location names the type and the field when a number inside the cut is bad.
    const Fields cut(settings, fields.where() + ": sheetRec");
    const Size frame = {cut.number("width"), cut.number("height")};
    const int count = cut.whole("numFrames");
    const Size whole = texture->size();
    // Sizes below 1 are ruled out first, so the divisions never meet a zero. The limit is frames
    // in a row times rows: a 64 by 32 picture cut into 8 by 8 holds 8 * 4 = 32, and a count of 33
    // is rejected.
    if (frame.width < 1 || frame.height < 1 || count < 1 ||
        count > toInt(whole.width / frame.width) * toInt(whole.height / frame.height)) {
        fields.reject("sheetRec", "the picture does not hold these frames");
    }
    return std::make_shared<ImageSheet>(ImageSheet::uniform(texture, frame, count));
}

// Frame numbers count from 1. The list starts as the full run, so a sheet of four frames gives 1,
// 2, 3, 4, and the sheet must already be set.
void readFrames(const Fields& fields, ParticleType& type) {
    type.frames.resize(type.sheet->frames.size());
    std::iota(type.frames.begin(), type.frames.end(), 1);
    const std::string animationRec = fields.text("animationRec", "");
    if (animationRec.empty()) return;

    const PairList animation = parseTable(animationRec);
    type.isAnimated = true;
    // 0 stands for a missing time, with which the frames play once over the particle's life.
    type.animationTime = animation["time"].toNumber().value_or(0);
    const List frames = splitTo(animation["frames"].toText(), ",");
    // The full run gives way only to a list that has entries, so a record with just a time plays
    // every frame in order.
    if (!frames.empty()) type.frames.clear();
    for (const Value& frame : frames) {
        // Text that is no number turns into 0, which the range check below rejects along with real
        // numbers out of range.
        const int number = toInt(frame.toNumber().value_or(0));
        if (number < 1 || number > std::ssize(type.sheet->frames)) {
            fields.reject("animationRec", fmt::format("there is no frame \"{}\"", frame.toText()));
        }
        type.frames.push_back(number);
    }
}

// The values already in `type` are the defaults, so a missing field leaves what ParticleType
// starts with.
void readMotion(const Fields& fields, ParticleType& type) {
    readSpread(fields, "life", type.life);
    readPair(fields, "area", type.area);
    readSpread(fields, "direction", type.direction);
    readSpread(fields, "speed", type.speed);
    readPair(fields, "gravity", type.gravity);
    readSpread(fields, "spin", type.spin);
    type.drag = fields.number("drag", type.drag);
    type.sway = fields.number("sway", type.sway);
    type.swayTime = fields.number("swayTime", type.swayTime);
    // A single number passes the second test because both its ends are equal; [500, 300] fails it.
    if (type.life.low <= 0 || type.life.high < type.life.low)
        fields.reject("life", "expected times above 0, the shorter first");
    if (type.swayTime <= 0) fields.reject("swayTime", "expected a time above 0");
}

void readLook(const Fields& fields, ParticleType& type) {
    readSpread(fields, "scale", type.scale);
    type.endScale = fields.number("endScale", type.endScale);
    type.alpha = fields.number("alpha", type.alpha);
    type.fadeIn = fields.number("fadeIn", type.fadeIn);
    type.fadeOut = fields.number("fadeOut", type.fadeOut);
    // A missing colour keeps the default, whereas a missing endColor stays empty, meaning that the
    // colour does not change.
    type.color = readColor(fields, "color").value_or(type.color);
    type.endColor = readColor(fields, "endColor");
    const std::string blendMode = fields.text("blendMode", "normal");
    if (blendMode != "normal" && blendMode != "add") fields.reject("blendMode", "expected \"normal\" or \"add\"");
    type.blendMode = blendMode == "add" ? BlendMode::Add : BlendMode::Normal;
}

}  // namespace

ParticleEmitters::ParticleEmitters(Platform& platform, Random& random) : platform_(platform), random_(random) {
    // The callback holds a bare `this`, so it is tied to lifetime_, which belongs to this object.
    platform.onFrame.listen(lifetime_, [this] { forgetRemoved(); });
}

void ParticleEmitters::init(const Value& particleTypes) {
    if (particleTypes.isAbsent()) return;
    const Fields table(particleTypes, "dat/particle.jsn");
    for (const auto& [name, record] : table.record()) {
        const Fields fields(record, table.where() + ": " + name);
        const auto type = std::make_shared<ParticleType>();
        type->sheet = readSheet(fields, platform_);
        readFrames(fields, *type);
        readMotion(fields, *type);
        readLook(fields, *type);
        // A type is stored after all its readers have passed, so a record that throws is not
        // registered, though those before it are. A name that is already known gets the new type.
        types_[name] = type;
    }
}

ParticleTypePtr ParticleEmitters::findType(const std::string& typeName) const {
    const auto found = types_.find(typeName);
    return found == types_.end() ? nullptr : found->second;
}

std::string ParticleEmitters::newEmitter(const std::string& typeName, double x, double y, std::optional<double> rate) {
    const std::string name = drawName(LOOPING_NAMES);
    emitters_[name] = platform_.particles().loop(findType(typeName), rate.value_or(LOOPING_RATE));
    emitters_[name]->moveTo({x, y});
    return name;
}

std::string ParticleEmitters::newOneShotEmitter(const std::string& typeName, double x, double y,
                                                std::optional<double> rate) {
    return newOneShotEmitter(lifetime_, typeName, x, y, rate, nullptr);
}

std::string ParticleEmitters::newOneShotEmitter(Owner owner, const std::string& typeName, double x, double y,
                                                std::optional<double> rate, FinishedCallback onFinished) {
    const std::string name = drawName(ONE_SHOT_NAMES);
    // Two lifetimes matter here. The guard covers `this`, while `owner` covers just the callback:
    // the emitter is deleted even when the owner has gone. Deleting comes first, so inside
    // onFinished getEmitter(name) already gives null.
    const auto finish = Owner(lifetime_).guard([this, name, owner, onFinished = std::move(onFinished)] {
        deleteEmitter(name);
        if (onFinished && owner.isAlive()) onFinished(name);
    });
    emitters_[name] = platform_.particles().burst(findType(typeName), toInt(rate.value_or(ONE_SHOT_RATE)), finish);
    emitters_[name]->moveTo({x, y});
    return name;
}

EmitterPtr ParticleEmitters::getEmitter(const std::string& emitterName) const {
    const auto found = emitters_.find(emitterName);
    return found == emitters_.end() || found->second->isRemoved() ? nullptr : found->second;
}

void ParticleEmitters::deleteEmitter(const std::string& emitterName) {
    // The entry leaves the map before the node is removed, so code that runs during the removal no
    // longer finds the name. An unknown name does nothing.
    if (const auto entry = emitters_.extract(emitterName)) entry.mapped()->removeSelf();
}

int ParticleEmitters::count() const {
    return static_cast<int>(
        std::ranges::count_if(emitters_, [](const auto& entry) { return !entry.second->isRemoved(); }));
}

void ParticleEmitters::forgetRemoved() {
    std::erase_if(emitters_, [](const auto& entry) { return entry.second->isRemoved(); });
}

// Sweeping first keeps removed emitters from using up names. The size check must precede the loop,
// which could otherwise search for ever once every name is taken.
std::string ParticleEmitters::drawName(int highest) {
    forgetRemoved();
    if (std::ssize(emitters_) >= highest) fail("too many particle emitters are running");
    std::string name;
    do {
        name = "e" + std::to_string(random_.rand(highest));
    } while (emitters_.contains(name));
    return name;
}

}  // namespace gm
