#!/usr/bin/env python3
"""Reads .mo catalogues with Python's gettext module, as an independent reading to compare with.

Usage: gettext_reference.py OUT FILE...   One JSON object per line of OUT, per file:
  {"path", "count" (entries in the file), "meta" (has a metadata entry), "plain" {original: text},
   "plural" {first original: [forms]}}; for a file gettext itself refuses (a wrong charset header, an
  odd plural entry), {"path", "count", "raw": [[original, translation], ...]} read with struct; for
  a file whose metadata the reader must refuse, {"path", "refused": why}.
Texts are turned back into the catalogue's bytes and read as UTF-8 with replacement characters,
since the reader under test decodes every catalogue as UTF-8 whatever its charset header says.
"""
import gettext, json, multiprocessing, struct, sys


def as_utf8(text, charset):
    return text.encode(charset, "surrogateescape").decode("utf-8", "replace")


def raw_entries(data, count):
    originals, translations = struct.unpack("<II", data[12:20])
    def text(table, i):
        length, offset = struct.unpack("<II", data[table + 8 * i:table + 8 * i + 8])
        return data[offset:offset + length].decode("utf-8", "replace")
    return [[text(originals, i), text(translations, i)] for i in range(count)]


def metadata_fault(data, count):
    """Why the reader refuses this file's metadata (a line without a colon, a repeated header
    name), or None."""
    for original, translation in raw_entries(data, count):
        if original != "" or translation == "":
            continue
        names = set()
        for line in filter(None, translation.split("\n")):
            if ":" not in line:
                return "line without a colon: " + line
            name = line.split(":")[0]
            if name in names:
                return "repeated header name: " + name
            names.add(name)
    return None


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    count = struct.unpack("<I", data[8:12])[0]
    fault = metadata_fault(data, count)
    if fault is not None:  # merged catalogues carry such metadata; the reader refuses it
        return {"path": path, "refused": fault}
    try:
        with open(path, "rb") as f:
            catalog = gettext.GNUTranslations(f)
    except (UnicodeDecodeError, IndexError, ValueError):
        return {"path": path, "count": count, "raw": raw_entries(data, count)}
    charset = catalog.charset() or "ascii"
    plain, plural = {}, {}
    for key, text in catalog._catalog.items():
        if isinstance(key, tuple):
            forms = plural.setdefault(as_utf8(key[0], charset), [])
            forms.extend([None] * (key[1] + 1 - len(forms)))
            forms[key[1]] = as_utf8(text, charset)
        elif key != "":
            plain[as_utf8(key, charset)] = as_utf8(text, charset)
    meta = catalog._catalog.get("", "") != ""
    return {"path": path, "count": count, "meta": meta, "plain": plain, "plural": plural}


if __name__ == "__main__":
    with open(sys.argv[1], "w", encoding="utf-8") as out, multiprocessing.Pool() as pool:
        for reading in pool.imap(read, sys.argv[2:], chunksize=16):
            out.write(json.dumps(reading, ensure_ascii=False) + "\n")
