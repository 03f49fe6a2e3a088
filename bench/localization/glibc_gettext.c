/* The peer of the catalogue reader: glibc's dgettext on the same .mo files. For each file given,
   binds a domain of its own (glibc keeps loaded domains, so every file is loaded fresh) and times
   the first dgettext, which maps and opens the catalogue ("load_us"), then one of a missing text
   ("first_miss_us"). Then, on the last file, the time per dgettext of fresh keys (fresh_keys.h),
   every original in a new random order each pass: a first pass of found ones ("first_hits_ns"),
   then found ("hit_ns") and missing ("miss_ns"), and found in the catalogue's own order
   ("hit_in_order_ns").
   Each result's first byte is read, as a caller reads it.
   Usage: glibc_gettext FILE.mo...   (each FILE at <dir>/<lang>/LC_MESSAGES/<domain>.mo) */
#define _GNU_SOURCE
#include <libintl.h>
#include <locale.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "fresh_keys.h"

/* CPU time of this thread, as the reader's side measures: the machine is shared, nothing waits. */
static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

/* Splits <dir>/<lang>/LC_MESSAGES/<domain>.mo in place into its three parts. */
static void Split(char* path, char** dir, char** lang, char** domain) {
  char* mo = strrchr(path, '.');
  *mo = 0;
  char* slash = strrchr(path, '/');
  *domain = slash + 1;
  *slash = 0;
  slash = strrchr(path, '/'); /* LC_MESSAGES */
  *slash = 0;
  slash = strrchr(path, '/');
  *lang = slash + 1;
  *slash = 0;
  *dir = path;
}

/* Nanoseconds per dgettext of the keys of `passes` passes drawn from `seed` on, found or missing. */
static double PerLookup(const char* domain, const unsigned char* file, size_t size, int misses, int inOrder,
                        int passes, uint64_t seed, size_t* sum) {
  FreshKeys keys = {0};
  double took = 0;
  for (int pass = 0; pass < passes; ++pass) {
    FreshKeysDraw(&keys, file, size, seed + pass, misses, inOrder);
    double start = Now();
    for (uint32_t k = 0; k < keys.count; ++k)
      *sum += (unsigned char)*dgettext(domain, keys.arena + keys.starts[k]);
    took += Now() - start;
  }
  return took * 1e9 / passes / keys.count;
}

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  setlocale(LC_ALL, "C.UTF-8");
  const char* lastDomain = NULL;
  unsigned char* data = NULL;
  size_t size = 0, sum = 0;
  for (int i = 1; i < argc; ++i) {
    free(data);
    data = FreshKeysReadFile(argv[i], &size);
    if (!data) return 1;
    size_t length;
    const char* key = FreshKeysOriginal(data, FreshKeysWord(data + 8) / 2, &length);
    char *dir, *lang, *domain;
    char* path = strdup(argv[i]);
    Split(path, &dir, &lang, &domain);
    setenv("LANGUAGE", lang, 1);
    bindtextdomain(domain, dir);
    bind_textdomain_codeset(domain, "UTF-8");
    double start = Now();
    const char* found = dgettext(domain, key);
    double took = Now() - start;
    if (found == key) return fprintf(stderr, "not found in %s\n", argv[i]), 1;
    start = Now();
    const char* missing = "no such text in the catalogue";
    sum += dgettext(domain, missing) == missing;
    double missTook = Now() - start;
    printf("load_us %.2f\nfirst_miss_us %.2f\n", took * 1e6, missTook * 1e6);
    lastDomain = domain;
  }
  printf("first_hits_ns %.2f\n", PerLookup(lastDomain, data, size, 0, 0, 1, 100, &sum));
  printf("hit_ns %.2f\n", PerLookup(lastDomain, data, size, 0, 0, 10, 200, &sum));
  printf("miss_ns %.2f\n", PerLookup(lastDomain, data, size, 1, 0, 10, 300, &sum));
  printf("hit_in_order_ns %.2f\n", PerLookup(lastDomain, data, size, 0, 1, 10, 500, &sum));
  return sum == 0;
}
