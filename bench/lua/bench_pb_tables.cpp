/*
 * Makes and reads the Lua tables of one fixed schema through the raw Lua C API. Two closures come
 * out of it: one turns a parsed message into nested tables, the other walks such a table and adds
 * up what it finds. Both carry the field names as upvalues in the same order, so a field is
 * reached by pushing a ready Lua string instead of making one from C text. Building relies on the
 * table being filled staying on top of the stack, reading on absolute stack indices.
 */
#include "bench_pb_tables.h"

#include <string>

namespace {

// The field names of the schema's three messages, as upvalues 1 to kKeys.
enum Key : int {
  // Lua numbers upvalues from 1, so a key's name is kNames[key - 1]: kPlayerId is 3 and its name
  // is kNames[2].
  kSuit = 1,
  kRank,
  kPlayerId,
  kNickname,
  kChips,
  kHand,
  kFolded,
  kTableId,
  kName,
  kKind,
  kSmallBlind,
  kBigBlind,
  kPot,
  kRound,
  kRake,
  kSpeed,
  kPrivateTable,
  kToken,
  kDealer,
  kBoard,
  kSeats,
  kSidePots,
  kStats,
  kDelta,
  kStamp,
  kHandId,
  kTimeout,
  kLocale,
  kMaxSeats,
  kMinBuyIn,
  kMaxBuyIn,
  kStraddle,
  kCurrency,
  kWinner,
  kAnte,
  kVersion,
  kRoom,
  kKeys = kRoom
};
// Must stay in the order of Key.
const char* const kNames[] = {
    "suit",      "rank",       "player_id",     "nickname",    "chips",     "hand",    "folded",
    "table_id",  "name",       "kind",          "small_blind", "big_blind", "pot",     "round",
    "rake",      "speed",      "private_table", "token",       "dealer",    "board",   "seats",
    "side_pots", "stats",      "delta",         "stamp",       "hand_id",   "timeout", "locale",
    "max_seats", "min_buy_in", "max_buy_in",    "straddle",    "currency",  "winner",  "ante",
    "version",   "room"};
// Catches a missing or extra name, but not two names swapped.
static_assert(sizeof(kNames) / sizeof(kNames[0]) == kKeys);

// Works only inside a closure whose first kKeys upvalues are the names.
void PushKey(lua_State* L, Key key) { lua_pushvalue(L, lua_upvalueindex(key)); }

// Sets fields of the table on top of the stack.
struct Builder {
  lua_State* L;

  // With key and value pushed, the table sits at -3; lua_rawset pops both, which leaves the table
  // on top for the next field.
  void Integer(Key key, lua_Integer value) {
    PushKey(L, key);
    lua_pushinteger(L, value);
    lua_rawset(L, -3);
  }
  void Number(Key key, double value) {
    PushKey(L, key);
    lua_pushnumber(L, value);
    lua_rawset(L, -3);
  }
  void Boolean(Key key, bool value) {
    PushKey(L, key);
    lua_pushboolean(L, value);
    lua_rawset(L, -3);
  }
  void Text(Key key, const std::string& value) {
    PushKey(L, key);
    lua_pushlstring(L, value.data(), value.size());
    lua_rawset(L, -3);
  }
  // Leaves the new table on top, for the caller to store.
  void Card(const bench::Card& card) {
    lua_createtable(L, 0, 2);
    Integer(kSuit, card.suit());
    Integer(kRank, card.rank());
  }
  // `push` must leave exactly one value on the stack, which becomes the next element.
  template <class Items, class Push>
  void Array(Key key, const Items& items, Push push) {
    // Returns before the key is pushed, so an empty array leaves neither a field nor a stray stack
    // slot.
    if (items.empty()) return;
    PushKey(L, key);
    lua_createtable(L, items.size(), 0);
    for (int i = 0; i < items.size(); ++i) {
      push(items[i]);
      lua_rawseti(L, -2, i + 1);
    }
    lua_rawset(L, -3);
  }
  void Cards(Key key, const google::protobuf::RepeatedPtrField<bench::Card>& cards) {
    Array(key, cards, [this](const bench::Card& card) { Card(card); });
  }
  void Seat(const bench::Seat& seat) {
    lua_createtable(L, 0, 5);
    Integer(kPlayerId, seat.player_id());
    Text(kNickname, seat.nickname());
    Integer(kChips, seat.chips());
    Cards(kHand, seat.hand());
    Boolean(kFolded, seat.folded());
  }
  void Table(const bench::Table& t) {
    lua_createtable(L, 0, 30);
    Integer(kTableId, t.table_id());
    Text(kName, t.name());
    Text(kKind, bench::Kind_Name(t.kind()));
    Integer(kSmallBlind, t.small_blind());
    Integer(kBigBlind, t.big_blind());
    Integer(kPot, t.pot());
    Integer(kRound, t.round());
    Number(kRake, t.rake());
    Number(kSpeed, t.speed());
    Boolean(kPrivateTable, t.private_table());
    Text(kToken, t.token());
    Text(kDealer, t.dealer());
    Cards(kBoard, t.board());
    Array(kSeats, t.seats(), [this](const bench::Seat& seat) { Seat(seat); });
    Array(kSidePots, t.side_pots(), [this](int32_t pot) { lua_pushinteger(L, pot); });
    // Same rule as for arrays: an empty map gets no field.
    if (!t.stats().empty()) {
      PushKey(L, kStats);
      lua_createtable(L, 0, static_cast<int>(t.stats().size()));
      for (const auto& [key, value] : t.stats()) {
        lua_pushlstring(L, key.data(), key.size());
        lua_pushinteger(L, value);
        lua_rawset(L, -3);
      }
      lua_rawset(L, -3);
    }
    Integer(kDelta, t.delta());
    // An unsigned value too large for lua_Integer wraps to a negative one with the same bits: 2^64
    // - 1 becomes -1.
    Integer(kStamp, static_cast<lua_Integer>(t.stamp()));
    Integer(kHandId, static_cast<lua_Integer>(t.hand_id()));
    Integer(kTimeout, t.timeout());
    Text(kLocale, t.locale());
    Integer(kMaxSeats, t.max_seats());
    Integer(kMinBuyIn, t.min_buy_in());
    Integer(kMaxBuyIn, t.max_buy_in());
    Boolean(kStraddle, t.straddle());
    Text(kCurrency, t.currency());
    // The key waits below while Seat builds its table above it, then lua_rawset takes the pair.
    PushKey(L, kWinner);
    Seat(t.winner());
    lua_rawset(L, -3);
    Integer(kAnte, t.ante());
    Integer(kVersion, t.version());
    Text(kRoom, t.room());
  }
};

// Reads fields of the table at `index`, each as pb.encode would: raw, by name, checked for its
// type and taken out.
struct Reader {
  lua_State* L;
  // Mixes numbers, booleans and text lengths; it gives each value read a use.
  lua_Integer sum = 0;

  // Takes the value of the field under `key` when it is of Lua type `type`.
  template <class Take>
  void Field(int index, Key key, int type, Take take) {
    // `index` must be absolute, because this push would shift a negative one. lua_rawget then
    // replaces the key with the value, so one pop balances the stack whether or not the type
    // matched.
    PushKey(L, key);
    if (lua_rawget(L, index) == type) take();
    lua_pop(L, 1);
  }
  void Integer(int index, Key key) {
    Field(index, key, LUA_TNUMBER, [this] { sum += lua_tointegerx(L, -1, nullptr); });
  }
  void Number(int index, Key key) {
    // The cast drops the fraction: 9.75 adds 9.
    Field(index, key, LUA_TNUMBER,
          [this] { sum += static_cast<lua_Integer>(lua_tonumberx(L, -1, nullptr)); });
  }
  void Boolean(int index, Key key) {
    Field(index, key, LUA_TBOOLEAN, [this] { sum += lua_toboolean(L, -1); });
  }
  void Text(int index, Key key) {
    Field(index, key, LUA_TSTRING, [this] {
      size_t size = 0;
      lua_tolstring(L, -1, &size);
      sum += static_cast<lua_Integer>(size);
    });
  }
  void Card(int index) {
    Integer(index, kSuit);
    Integer(index, kRank);
  }
  // Each item of the array under `key`, on the stack's top for `read`.
  template <class Read>
  void Array(int index, Key key, Read read) {
    PushKey(L, key);
    if (lua_rawget(L, index) == LUA_TTABLE) {
      const int array = lua_gettop(L);
      const lua_Unsigned size = lua_rawlen(L, array);
      for (lua_Unsigned i = 1; i <= size; ++i) {
        lua_rawgeti(L, array, static_cast<lua_Integer>(i));
        // The item was pushed right above the array, so its absolute index is array + 1. For a
        // table at 1, its seats are at 2, a seat at 3, that seat's hand at 4 and a card at 5.
        read(array + 1);
        lua_pop(L, 1);
      }
    }
    lua_pop(L, 1);
  }
  void Seat(int index) {
    Integer(index, kPlayerId);
    Text(index, kNickname);
    Integer(index, kChips);
    Array(index, kHand, [this](int card) { Card(card); });
    Boolean(index, kFolded);
  }
  void Table(int t) {
    Integer(t, kTableId);
    Text(t, kName);
    Text(t, kKind);
    Integer(t, kSmallBlind);
    Integer(t, kBigBlind);
    Integer(t, kPot);
    Integer(t, kRound);
    Number(t, kRake);
    Number(t, kSpeed);
    Boolean(t, kPrivateTable);
    Text(t, kToken);
    Text(t, kDealer);
    Array(t, kBoard, [this](int card) { Card(card); });
    Array(t, kSeats, [this](int seat) { Seat(seat); });
    Array(t, kSidePots, [this](int) { sum += lua_tointegerx(L, -1, nullptr); });
    PushKey(L, kStats);
    if (lua_rawget(L, t) == LUA_TTABLE) {
      // A nil key starts the traversal. Each lua_next swaps the key for the next pair, so the loop
      // pops only the value, and at the end just the map is left to pop.
      lua_pushnil(L);
      while (lua_next(L, -2)) {
        size_t size = 0;
        // Keys must be strings here: lua_tolstring would convert a number key in place and confuse
        // lua_next.
        lua_tolstring(L, -2, &size);
        sum += static_cast<lua_Integer>(size) + lua_tointegerx(L, -1, nullptr);
        lua_pop(L, 1);
      }
    }
    lua_pop(L, 1);
    Integer(t, kDelta);
    Integer(t, kStamp);
    Integer(t, kHandId);
    Integer(t, kTimeout);
    Text(t, kLocale);
    Integer(t, kMaxSeats);
    Integer(t, kMinBuyIn);
    Integer(t, kMaxBuyIn);
    Boolean(t, kStraddle);
    Text(t, kCurrency);
    PushKey(L, kWinner);
    if (lua_rawget(L, t) == LUA_TTABLE) Seat(lua_gettop(L));
    lua_pop(L, 1);
    Integer(t, kAnte);
    Integer(t, kVersion);
    Text(t, kRoom);
  }
};

int Build(lua_State* L) {
  // The upvalue points to the vector itself, not its elements, so the messages may be replaced
  // between calls.
  const auto* messages =
      static_cast<const std::vector<bench::Table>*>(lua_touserdata(L, lua_upvalueindex(kKeys + 1)));
  // Lua counts from 1, so i = 1 takes element 0; i must not exceed the vector's size.
  Builder{L}.Table((*messages)[static_cast<size_t>(luaL_checkinteger(L, 1) - 1)]);
  return 1;
}

int Read(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  Reader reader{L};
  reader.Table(1);
  lua_pushinteger(L, reader.sum);
  return 1;
}

void PushKeys(lua_State* L) {
  for (const char* name : kNames) lua_pushstring(L, name);
}

}  // namespace

void PushTableBuilder(lua_State* L, const std::vector<bench::Table>* messages) {
  PushKeys(L);
  // Light userdata owns nothing. The const_cast only satisfies the void* parameter; Build reads
  // through a const pointer again.
  lua_pushlightuserdata(L, const_cast<std::vector<bench::Table>*>(messages));
  // Pops the names and the pointer into the closure, the pointer last, as upvalue kKeys + 1.
  lua_pushcclosure(L, Build, kKeys + 1);
}

void PushTableReader(lua_State* L) {
  PushKeys(L);
  lua_pushcclosure(L, Read, kKeys);
}
