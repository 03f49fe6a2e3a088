// The card evaluator: `vecc_t` (a list of card integers: vecc_t.new(), vecc_t.new(other), Add,
// Count, Get(i) from 0, Clear, ToTable; a Lua sequence of integers is taken wherever a vecc_t is),
// CardInstensityUtils (CardInstensityUtils.new():calhandcardpoint(hand, unseen, board)), the card
// constants E_NN_CARD and the enumerations E_NN_TYPE and E_NN_GUESS, in the global namespace.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "cards/card_instensity_utils.h"
#include "cards/card_types.h"
#include "engine/lua_bind/lua_class_builder.h"
#include "lua/binding/HostBindings.h"

namespace Runtime {
namespace {

std::size_t CheckedIndex(const vecc_t& cards, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= cards.size())
    throw std::out_of_range("index " + std::to_string(index) + " out of range (Count " +
                            std::to_string(cards.size()) + ")");
  return static_cast<std::size_t>(index);
}

void BindList() {
  engine::BindLuaShared<vecc_t>("vecc_t");
  engine::LuaClassBuilder<void>("vecc_t")
      .Static("new",
              [](std::optional<vecc_t> other) { return std::make_shared<vecc_t>(other.value_or(vecc_t{})); })
      .Method("Add", [](vecc_t& cards, int card) { cards.push_back(card); })
      .Method("Clear", [](vecc_t& cards) { cards.clear(); })
      .Method("Get", [](const vecc_t& cards, int index) { return cards[CheckedIndex(cards, index)]; })
      .Method("Set", [](vecc_t& cards, int index, int card) { cards[CheckedIndex(cards, index)] = card; })
      .Method("ToTable", [](const vecc_t& cards) { return cards; })
      .Accessor("Count", [](const vecc_t& cards) { return static_cast<int>(cards.size()); });
}

}  // namespace

void BindCards() {
  BindList();
  engine::BindLuaShared<CardInstensityUtils>("CardInstensityUtils");
  engine::LuaClassBuilder<void>("CardInstensityUtils")
      .Static("new", [] { return std::make_shared<CardInstensityUtils>(); })
      .Method("calhandcardpoint", &CardInstensityUtils::calhandcardpoint);
  engine::LuaClassBuilder<void>("E_NN_CARD")
      .Enumerators<int>({{"NN_CARD_DIAMOND", E_NN_CARD::NN_CARD_DIAMOND},
                         {"NN_CARD_CLUB", E_NN_CARD::NN_CARD_CLUB},
                         {"NN_CARD_HEART", E_NN_CARD::NN_CARD_HEART},
                         {"NN_CARD_SPADE", E_NN_CARD::NN_CARD_SPADE},
                         {"NN_CARD_KING", E_NN_CARD::NN_CARD_KING}})
      .Static("getNNType", &E_NN_CARD::getNNType)
      .Static("getNNNum", &E_NN_CARD::getNNNum)
      .Static("getNNValue", &E_NN_CARD::getNNValue);
  using T = E_NN_TYPE;
  engine::LuaClassBuilder<void>("E_NN_TYPE")
      .Enumerators<T>({{"NN_TYPT_INVALID", T::NN_TYPT_INVALID},
                       {"NN_TYPE_NN_N0", T::NN_TYPE_NN_N0},
                       {"NN_TYPE_NN_1P", T::NN_TYPE_NN_1P},
                       {"NN_TYPE_NN_2P", T::NN_TYPE_NN_2P},
                       {"NN_TYPE_NN_BOMB3", T::NN_TYPE_NN_BOMB3},
                       {"NN_TYPE_NN_STRAIGHT", T::NN_TYPE_NN_STRAIGHT},
                       {"NN_TYPE_NN_SAMEKIND", T::NN_TYPE_NN_SAMEKIND},
                       {"NN_TYPE_NN_HULU", T::NN_TYPE_NN_HULU},
                       {"NN_TYPE_NN_BOMB4", T::NN_TYPE_NN_BOMB4},
                       {"NN_TYPE_NN_FLUSH", T::NN_TYPE_NN_FLUSH},
                       {"NN_TYPE_NN_KING", T::NN_TYPE_NN_KING}});
  using G = E_NN_GUESS;
  engine::LuaClassBuilder<void>("E_NN_GUESS")
      .Enumerators<G>({{"NN_GUESS_INVALID", G::NN_GUESS_INVALID},
                       {"NN_GUESS_1A", G::NN_GUESS_1A},
                       {"NN_GUESS_1P", G::NN_GUESS_1P},
                       {"NN_GUESS_AA", G::NN_GUESS_AA}});
}

}  // namespace Runtime
