/*
 * Walks a parsed script once from top to bottom and collects a text for each problem instead of
 * stopping at the first. visit looks up a line's command in the vocabulary and pairs its
 * parameters with the kinds in the signature; checkParam then sends blocks, awards and other names
 * to their own checks. Two sets of block names carry the order of definition: known_ grows as
 * blocks close, while everywhere_ is complete from the start. The battle commands are listed at
 * the end as plain data.
 */
#include "game/script/script_check.h"

#include <fmt/format.h>

#include <algorithm>

namespace gm {
namespace {

// Both words have to match what the runner understands: the anchor command, and the closing line
// that it searches the queue for.
constexpr std::string_view BLOCK_START = "anchor";
constexpr std::string_view BLOCK_END = "anchor_end";
constexpr std::string_view COINS = "coin";

// Blocks, awards and Any do not get here, since checkParam has dealt with them before it needs the
// word for a kind.
std::string_view kindName(Arg kind) {
    switch (kind) {
        case Arg::Item: return "item";
        case Arg::Quest: return "quest";
        case Arg::Text: return "text";
        case Arg::Npc: return "NPC";
        case Arg::MapPoint: return "map point";
        case Arg::Career: return "career";
        case Arg::Skill: return "skill";
        case Arg::Buff: return "buff";
        case Arg::Gear: return "gear";
        default: return "name";
    }
}

/// What the parameter at that position names; those beyond a trailing Blocks are blocks too.
Arg kindAt(const CommandSignature& signature, std::size_t index) {
    if (index < signature.params.size()) return signature.params[index];
    // For gotoRand, whose list is a single Blocks, a fifth parameter still counts as a block;
    // where the list does not end in Blocks, surplus parameters go unchecked.
    const bool isOpenEnded = !signature.params.empty() && signature.params.back() == Arg::Blocks;
    return isOpenEnded ? Arg::Blocks : Arg::Any;
}

/// Walks one script as the runner would meet it, top to bottom.
class ScriptChecker {
public:
    // Blocks of earlier scripts are in both sets, since they exist before the first line runs; the
    // script's own are added only to everywhere_. Script and vocabulary are held by reference and
    // have to outlive the checker.
    ScriptChecker(const Script& script, const ScriptVocabulary& vocabulary)
        : script_(script), vocabulary_(vocabulary), known_(vocabulary.blocks), everywhere_(vocabulary.blocks) {
        everywhere_.merge(blocksDefinedIn(script));
    }

    std::vector<std::string> run() {
        for (std::size_t index = 0; index < script_.size(); ++index) {
            number_ = index + 1;
            visit(script_[index]);
        }
        // Only the end of the script shows that a block was left open, so the problem is reported
        // with the line where the block began.
        if (openBlock_) report(openBlockLine_, BLOCK_START, "the block \"{}\" has no {}", *openBlock_, BLOCK_END);
        return std::move(problems_);
    }

private:
    template <class... Args>
    void report(std::size_t line, std::string_view command, fmt::format_string<Args...> format, Args&&... args) {
        // The inner text is formatted first and passed as an argument, so braces in a script's
        // names are not read as format fields.
        problems_.push_back(
            fmt::format("line {} \"{}\": {}", line, command, fmt::format(format, std::forward<Args>(args)...)));
    }
    template <class... Args>
    void report(std::string_view command, fmt::format_string<Args...> format, Args&&... args) {
        report(number_, command, format, std::forward<Args>(args)...);
    }

    void visit(const ScriptLine& line) {
        // Handled before the lookup, since anchor_end is no command of the runner, which takes it
        // out of the queue together with its block.
        if (line.command == BLOCK_START) return startBlock(line);
        if (line.command == BLOCK_END) return endBlock();
        const auto signature = std::ranges::find(vocabulary_.commands, line.command, &CommandSignature::name);
        if (signature == vocabulary_.commands.end()) return report(line.command, "there is no such command");
        // Walks the parameters that are given, so one that is left out is not reported.
        for (std::size_t index = 0; index < line.params.size(); ++index) {
            checkParam(line.command, kindAt(*signature, index), line.params[index]);
        }
    }

    void startBlock(const ScriptLine& line) {
        const std::string name = line.params.empty() ? "" : line.params.front().toText();
        // The outer block stays open and the next anchor_end closes it, as in the runner, whose
        // block ends at the first anchor_end.
        if (openBlock_)
            return report(BLOCK_START, "blocks do not nest, and \"{}\" is inside \"{}\"", name, *openBlock_);
        // The block is opened all the same, so that its anchor_end is not reported as a stray one.
        if (name.empty()) report(BLOCK_START, "the block has no name");
        openBlock_ = name;
        openBlockLine_ = number_;
    }

    void endBlock() {
        if (!openBlock_) return report(BLOCK_END, "no block is open");
        // The name becomes known only here, at the closing line, so that the lines below may call
        // it; openBlock_ is emptied in the same step.
        known_.insert(*std::exchange(openBlock_, std::nullopt));
    }

    void checkParam(std::string_view command, Arg kind, const Value& param) {
        if (kind == Arg::Any || param.isAbsent()) return;
        const std::string name = param.toText();
        if (name.starts_with('@')) return;
        if (kind == Arg::Block || kind == Arg::Blocks) return checkBlock(command, name);
        if (kind == Arg::Award) return checkAward(command, name);
        // An empty knows would throw when called, so it is tested first. Text goes to knows just
        // as the names of items or quests do.
        if (vocabulary_.knows && !vocabulary_.knows(kind, name)) {
            report(command, "there is no {} \"{}\"", kindName(kind), name);
        }
    }

    void checkBlock(std::string_view command, const std::string& name) {
        // An empty name is how a script says that nothing runs.
        if (name.empty()) return;
        // A block's own lines run only when it is called, by which time the blocks defined below it exist too.
        if ((openBlock_ ? everywhere_ : known_).contains(name)) return;
        if (everywhere_.contains(name)) return report(command, "the block \"{}\" is defined only after this", name);
        report(command, "no script of this runner defines the block \"{}\"", name);
    }

    void checkAward(std::string_view command, const std::string& text) {
        // Uses the same parser as the award command, so both accept the same texts. Its error
        // becomes one more problem, and the walk goes on.
        try {
            for (const Amounts::Entry& entry : parseAward(text)) {
                // Coins are not looked up as an item, so knows is not asked about them.
                if (entry.name != COINS) checkParam(command, Arg::Item, entry.name);
            }
        } catch (const Error& error) {
            report(command, "{}", error.what());
        }
    }

    const Script& script_;
    const ScriptVocabulary& vocabulary_;
    BlockNames known_;       ///< Defined above the line being checked.
    BlockNames everywhere_;  ///< Defined anywhere in this script or before it.
    std::optional<std::string> openBlock_;
    std::size_t number_ = 0, openBlockLine_ = 0;
    std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> checkScript(const Script& script, const ScriptVocabulary& vocabulary) {
    return ScriptChecker(script, vocabulary).run();
}

std::vector<std::string> checkScript(std::string_view text, const ScriptVocabulary& vocabulary) {
    return checkScript(parseScript(text), vocabulary);
}

BlockNames blocksDefinedIn(const Script& script) {
    BlockNames blocks;
    // Unclosed and nested blocks count too, so that a call of one is not reported as undefined on
    // top of the fault of the block itself.
    for (const ScriptLine& line : script) {
        if (line.command == BLOCK_START && !line.params.empty()) blocks.insert(line.params.front().toText());
    }
    return blocks;
}

// Commands are matched by their exact spelling, and kinds by position: {Any, Text} leaves the
// first parameter unchecked and puts the second to knows. An empty list accepts whatever
// parameters are given. An entry has to agree with the battle scene's own command in both, or
// scripts would be judged by the wrong kinds.
const CommandSignatures& battleCommandSignatures() {
    using enum Arg;
    static const CommandSignatures COMMANDS = {
        // The flow of the battle
        {"battlebegin", {}},
        {"goWin", {}},
        {"goFail", {}},
        {"setFinishLocked", {}},
        {"setEnd", {}},
        {"lock", {}},
        {"unlock", {}},
        // Save data, quests and awards
        {"finishQuest", {Quest}},
        {"abortQuest", {Quest}},
        {"questInc", {Quest}},
        {"removeFromTeam", {Career}},
        {"addChestAmount", {}},
        {"addAward", {Item}},
        {"getRandomAward", {}},
        // Queries into variables
        {"getHPPercent", {}},
        {"getAttribute", {}},
        {"getSelfLevel", {}},
        {"getRoleName", {}},
        {"getLang", {Any, Text}},
        {"getProperty", {}},
        {"getLastMoveStepCount", {}},
        {"getSurroundingRoleCount", {}},
        {"getSurroundingEnemyCount", {}},
        {"getWidth", {}},
        {"getHeight", {}},
        {"getRandom", {}},
        {"getSelfPosition", {}},
        {"getRandomNearPosition", {}},
        {"getEnemyCount", {}},
        {"getRolePosition", {}},
        {"getRoleLevel", {}},
        {"getRoleStyle", {}},
        {"getRoleBySid", {}},
        {"getRoleByPos", {}},
        {"getSkillCD", {}},
        {"getPetRole", {}},
        {"getAwayPosition", {}},
        // Branches
        {"canAddChest", {Block, Block}},
        {"isAvailabledPos", {Any, Any, Block, Block}},
        {"isEnemyLive", {Career, Block, Block}},
        {"gotoByDistance", {Any, Block, Block}},
        {"gotoBySkillStyle", {Any, Block}},
        {"gotoBySide", {Any, Block, Block}},
        {"gotoByActionState", {Any, Block, Block}},
        {"dwarf_dungeon_check", {Block, Block}},
        {"isTeammateBeside", {Block, Block}},
        {"findCorpse", {Block}},
        {"findBeside", {Block}},
        // Presentation
        {"playSound", {}},
        {"log", {Text}},
        {"refreshInfoPanel", {}},
        {"throwLable", {Text}},
        {"showtip", {Text}},
        {"showtipItem", {Item}},
        {"uiSetText", {}},
        {"focus", {}},
        {"focusTo", {}},
        {"focusObj", {}},
        {"showtalk", {Any, Text}},
        {"hidetalk", {}},
        {"changeAni", {}},
        {"playAni", {}},
        {"appendEffect", {}},
        {"appendSprite", {}},
        {"appendSpriteTo", {}},
        {"deleteSprite", {}},
        {"deleteSpriteFrom", {}},
        {"appendStateIcon", {}},
        {"deleteStateIcon", {}},
        // Movement
        {"blinkTo", {}},
        {"jumpTo", {}},
        {"pushTo", {}},
        {"moveTo", {}},
        // Units and the field
        {"createPlayer", {Career}},
        {"createAlly", {Career}},
        {"createTotem", {}},
        {"createEnemy", {Career}},
        {"createRandomEnemy", {}},
        {"createObstcal", {}},
        {"addGear", {Gear}},
        {"addGearOverride", {Gear}},
        {"removeCurrentGear", {}},
        {"setBattleFieldEnemyWeaken", {}},
        {"incThreat", {}},
        {"setUnattacked", {}},
        {"clearCorpse", {}},
        // Unit state and buffs
        {"addSkill", {Skill}},
        {"changeAttribute", {}},
        {"makeInvincible", {}},
        {"setAddProperty", {}},
        {"addProperty", {}},
        {"addPropertyTo", {}},
        {"resetSkillCD", {Skill}},
        {"clearCD", {Skill}},
        {"heal", {}},
        {"addBuff", {Buff}},
        {"removeBuff", {Buff}},
        {"playerAddBuff", {Any, Buff}},
        {"skipState", {}},
        {"deleteSkippedState", {}},
        {"clearSkippedState", {}},
        // Skills
        {"castSkill", {Any, Skill}},
        {"bearSkill", {Skill}},
        {"dealSkill", {Skill}},
        {"dealSkillTo", {Any, Skill}},
        // Endless waves
        {"createEndlessEnemy", {}},
        {"showEndlessSelection", {}},
    };
    return COMMANDS;
}

}  // namespace gm
