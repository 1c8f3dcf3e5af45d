// Small operations on lists, the general list utilities that the screens do not use. Shuffling is Random's.
#pragma once

#include <algorithm>

#include "base/value.h"

namespace gm {

/// The first position of the value, counted from 1; -1 when there is none.
template <class Element, class Wanted>
int indexOfArray(const std::vector<Element>& list, const Wanted& wanted) {
    const auto found = std::find(list.begin(), list.end(), wanted);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin()) + 1;
}

template <class Element, class Wanted>
bool isExistsInTable(const std::vector<Element>& list, const Wanted& wanted) {
    return indexOfArray(list, wanted) > 0;
}

/// False, and nothing is added, when the list already holds the value.
template <class Element>
bool addUnique(std::vector<Element>& list, std::type_identity_t<Element> value) {
    if (isExistsInTable(list, value)) return false;
    list.push_back(std::move(value));
    return true;
}

/// Appends `more` to `list`.
template <class Element>
void tableMerge(std::vector<Element>& list, std::vector<Element> more) {
    list.insert(list.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

/// Whether both have the same length and `b` holds every element of `a`.
template <class Element>
bool compareTable(const std::vector<Element>& a, const std::vector<Element>& b) {
    return a.size() == b.size() &&
           std::all_of(a.begin(), a.end(), [&](const Element& element) { return isExistsInTable(b, element); });
}

/// Joins values, texts or numbers.
template <class Element>
std::string list2Str(const std::vector<Element>& list, std::string_view separator) {
    std::string text;
    for (const Element& element : list) {
        if (&element != &list.front()) text += separator;
        text += Value(element).toText();
    }
    return text;
}

/// An element that is not numeric gives 0.
inline std::vector<double> listconver2num(const List& list) {
    std::vector<double> numbers;
    for (const Value& element : list) numbers.push_back(element.toNumber().value_or(0));
    return numbers;
}

}  // namespace gm
