#pragma once

#include <lua.hpp>

#include <vector>

#include "bench_pb_table.pb.h"

// The least the Lua side of pb.decode and pb.encode can cost on bench_pb_table.proto: C written
// for this one schema, with the field names as upvalues and every table made at its size. What
// it makes and reads are the tables pb.decode gives (proto3 scalars always there, empty arrays
// and maps left out).

// Pushes lua_CFunction `build(i)`: the Lua tables of message i (from 1) of `messages`, which
// must outlive it.
void PushTableBuilder(lua_State* L, const std::vector<bench::Table>* messages);
// Pushes lua_CFunction `read(t)`: reads every field of such a table raw, nested ones included;
// returns a sum of what it read.
void PushTableReader(lua_State* L);
