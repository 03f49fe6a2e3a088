#pragma once

#include <string>

#include "cards/card_types.h"

// The evaluator written step by step as its algorithm reads: every candidate of every holding gets
// its own number lists and count maps, the result map is keyed by hand-key texts. It is the yardstick
// of the fast path. The algorithm text is shared by two kinds of containers: the heap-allocated lists
// and maps of the description (the benchmarks' baseline) and fixed-capacity ones that make the same
// steps cheap enough for millions of random cases in the test suite.
namespace reference {

enum class Containers { Heap, Inline };

E_NN_TYPE getnn(const vecc_t& cards, Containers containers = Containers::Inline);
E_NN_TYPE getnn(const vecc_t& cards, const vecc_t& community, vecc_t& best,
                Containers containers = Containers::Inline);
int compare(const vecc_t& hand1, const vecc_t& hand2, E_NN_TYPE type,
            Containers containers = Containers::Inline);
std::string hash_key(const vecc_t& best, E_NN_TYPE type, Containers containers = Containers::Inline);
int calhandcardpoint(const vecc_t& hand, const vecc_t& unseen, const vecc_t& community,
                     Containers containers = Containers::Inline);

}  // namespace reference
