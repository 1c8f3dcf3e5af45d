// Pair lists, the text tables that data files, saves and server records share: "hp:10|str:2|sword", "0#1|1#0". The
// input is one such text, read by every reader of the form, and by the data's field readers as a record field.
#include "base/error.h"
#include "common/pair_list.h"
#include "fuzz_targets.h"
#include "game/data/field_forms.h"

namespace gm {
namespace {

template <class Read>
void attempt(Read read) {
    try {
        read();
    } catch (const Error&) {
    }
}

void readAsTables(std::string_view text) {
    for (const Separators& separators :
         {Separators{}, Separators{.item = ",", .pair = "="}, Separators{.item = "|", .pair = ":", .list = ","}}) {
        const PairList table = parseTable(text, separators);
        (void)table.list();
        (void)table2Str(Value(table.entries));
        (void)parseList(text, separators);
    }
    (void)parseTexts(text);
    (void)splitTo(text, "|");
    (void)splitToRecord(text, "#", {"id", "amount"});
    (void)fixType(Value(std::string(text)));
    (void)testValue(Value(std::string(text)));
    (void)splitAt(text, '|');
    (void)parseNameMap(text);
    attempt([&] { (void)parseOffsets(text); });
}

void readAsField(std::string_view text) {
    const Value record = Record{{"field", std::string(text)}};
    const Fields fields(record, "fuzzed");
    attempt([&] { (void)readNumbers(fields, "field"); });
    attempt([&] { (void)readNames(fields, "field"); });
    attempt([&] { (void)readPairs(fields, "field"); });
    attempt([&] { (void)readNameMap(fields, "field"); });
    attempt([&] { (void)readAmounts(fields, "field"); });
    attempt([&] { (void)readRange(fields, "field"); });
    attempt([&] { (void)readOffsets(fields, "field"); });
    attempt([&] { (void)readFlag(fields, "field"); });
}

}  // namespace

void fuzzPairList(std::string_view input) {
    readAsTables(input);
    readAsField(input);
}

}  // namespace gm
