"""Writes a .po file of about 1 MB compiled: a header, ~5,300 English-like originals (a few with a
context or a plural) of ~50 bytes and Cyrillic translations of ~100 bytes, as a large application
catalogue is. Every seed gives different texts.  Usage: make_catalogue.py SEED OUT.po"""
import random
import sys

seed, out = int(sys.argv[1]), sys.argv[2]
rng = random.Random(seed)
latin = "abcdefghijklmnopqrstuvwxyz"
cyrillic = "абвгдежзийклмнопрстуфхцчшщыэюя"


def words(alphabet, count):
    return " ".join("".join(rng.choice(alphabet) for _ in range(rng.randint(2, 9))) for _ in range(count))


def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


lines = ['msgid ""', 'msgstr ""', '"Project-Id-Version: bench %d\\n"' % seed,
         '"Content-Type: text/plain; charset=UTF-8\\n"',
         '"Plural-Forms: nplurals=3; plural=(n%10==1 ? 0 : 1);\\n"', ""]
seen = set()
while len(seen) < 5300:
    original = "%s %d" % (words(latin, rng.randint(4, 11)), rng.randint(0, 99))
    if original in seen:
        continue
    seen.add(original)
    kind = rng.random()
    if kind < 0.05:
        lines += ["msgctxt " + quoted(words(latin, 1)), "msgid " + quoted(original),
                  "msgstr " + quoted(words(cyrillic, rng.randint(6, 13))), ""]
    elif kind < 0.10:
        lines += ["msgid " + quoted(original), "msgid_plural " + quoted(original + "s")]
        lines += ["msgstr[%d] " % n + quoted(words(cyrillic, rng.randint(3, 6))) for n in range(3)] + [""]
    else:
        lines += ["msgid " + quoted(original), "msgstr " + quoted(words(cyrillic, rng.randint(6, 13))), ""]
with open(out, "w", encoding="utf-8") as f:
    f.write("\n".join(lines))
