/* The look-up keys of the catalogue benchmarks, the same for the reader and for glibc's dgettext:
   every original of a .mo file but entry 0 (the metadata), in a fresh random order each pass,
   copied one after the other into an arena of the benchmark's own (NUL-terminated), so no
   look-up starts from the catalogue's own bytes nor from a key a recent one used. A catalogue
   of about 1 MB does not fit in one core's cache, so each look-up pays the cache misses of its
   slot, its original and its translation, as a look-up in an app does.
   A missing key is an original with its last byte before any NUL (glibc compares only that far)
   made '#', which no benchmark original holds: same length, same start, found nowhere.
   A pass may also keep the catalogue's own order (`inOrder`), as texts looked up one after the
   other in sorted order are: neighbours then share cache lines, which the random order denies.
   Plain C, so glibc_gettext.c shares it. */
#ifndef CARDSHELL_BENCH_FRESH_KEYS_H
#define CARDSHELL_BENCH_FRESH_KEYS_H

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef struct {
  char* arena;
  size_t* starts;
  size_t* lengths; /* whole originals, NULs of plural entries included */
  uint32_t count;
} FreshKeys;

static uint32_t FreshKeysWord(const unsigned char* at) {
  uint32_t v;
  memcpy(&v, at, 4);
  return v;
}

/* The whole file, or NULL. */
static unsigned char* FreshKeysReadFile(const char* path, size_t* size) {
  FILE* f = fopen(path, "rb");
  if (!f) return NULL;
  fseek(f, 0, SEEK_END);
  *size = (size_t)ftell(f);
  fseek(f, 0, SEEK_SET);
  unsigned char* data = (unsigned char*)malloc(*size);
  size_t got = fread(data, 1, *size, f);
  fclose(f);
  if (got != *size) return free(data), (unsigned char*)NULL;
  return data;
}

/* Entry `entry`'s original: where it starts in `file`, and its length. */
static const char* FreshKeysOriginal(const unsigned char* file, uint32_t entry, size_t* length) {
  const unsigned char* pair = file + FreshKeysWord(file + 12) + 8 * (size_t)entry;
  *length = FreshKeysWord(pair);
  return (const char*)file + FreshKeysWord(pair + 4);
}

static uint64_t FreshKeysRandom(uint64_t* state) { /* splitmix64 */
  uint64_t z = (*state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

/* Fills `keys` with the originals of `file` in the order pass `seed` draws (or the file's own
   order), as misses or not. */
static void FreshKeysDraw(FreshKeys* keys, const unsigned char* file, size_t fileSize, uint64_t seed,
                          int misses, int inOrder) {
  uint32_t count = FreshKeysWord(file + 8) - 1, i;
  if (!keys->arena) {
    keys->arena = (char*)malloc(fileSize);
    keys->starts = (size_t*)malloc(count * sizeof(size_t));
    keys->lengths = (size_t*)malloc(count * sizeof(size_t));
  }
  keys->count = count;
  uint32_t* order = (uint32_t*)malloc(count * sizeof(uint32_t));
  for (i = 0; i < count; ++i) order[i] = i + 1;
  for (i = inOrder ? 0 : count; i > 1; --i) { /* Fisher-Yates */
    uint32_t j = (uint32_t)(FreshKeysRandom(&seed) % i), held = order[i - 1];
    order[i - 1] = order[j], order[j] = held;
  }
  size_t at = 0;
  for (i = 0; i < count; ++i) {
    size_t length;
    const char* original = FreshKeysOriginal(file, order[i], &length);
    memcpy(keys->arena + at, original, length);
    keys->arena[at + length] = 0;
    size_t cut = strnlen(original, length);
    if (misses && cut > 0) keys->arena[at + cut - 1] = '#';
    keys->starts[i] = at, keys->lengths[i] = length;
    at += length + 1;
  }
  free(order);
}

#endif
