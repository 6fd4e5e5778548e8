"""Reads tables written by the tests with outside readers and compares.

Each manifest names tables, optionally the records they must hold, and their
tags. Records are read with dbfread and dbf_dump; every tag is dumped with
index_dump and compared with the keys computed here from the records.
"""
import subprocess
import sys
from pathlib import Path

import dbfread

ENCODING = "cp1252"


def upper_bytes(data: bytes) -> bytes:
    out = bytearray(data)
    for i, c in enumerate(out):
        if 0x61 <= c <= 0x7A or (0xE0 <= c <= 0xFE and c != 0xF7):
            out[i] = c - 32
        elif c in (0x9A, 0x9C, 0x9E):
            out[i] = c - 16
        elif c == 0xFF:
            out[i] = 0x9F
    return bytes(out)


class Evaluator:
    """The key expressions the tables use: fields, +, UPPER(), STR()."""

    def __init__(self, text, fields):
        self.tokens = self.tokenize(text)
        self.at = 0
        self.fields = fields

    @staticmethod
    def tokenize(text):
        tokens, i = [], 0
        while i < len(text):
            c = text[i]
            if c.isspace():
                i += 1
            elif c.isalnum() or c == "_":
                j = i
                while j < len(text) and (text[j].isalnum() or text[j] == "_"):
                    j += 1
                tokens.append(text[i:j].upper())
                i = j
            else:
                tokens.append(c)
                i += 1
        return tokens

    def peek(self):
        return self.tokens[self.at] if self.at < len(self.tokens) else None

    def take(self):
        self.at += 1
        return self.tokens[self.at - 1]

    def evaluate(self, record):
        self.at = 0
        value = self.sum(record)
        assert self.at == len(self.tokens), "unparsed expression"
        return value

    def sum(self, record):
        value = self.primary(record)
        while self.peek() == "+":
            self.take()
            value = value + self.primary(record)
        return value

    def primary(self, record):
        token = self.take()
        if token == "(":
            value = self.sum(record)
            assert self.take() == ")"
            return value
        if token in ("UPPER", "STR") and self.peek() == "(":
            self.take()
            value = self.sum(record)
            args = []
            while self.peek() == ",":
                self.take()
                args.append(int(self.take()))
            assert self.take() == ")"
            if token == "UPPER":
                return upper_bytes(value)
            width = args[0] if args else 10
            decimals = args[1] if len(args) > 1 else 0
            text = ("%*.*f" % (width, decimals, value)).encode()
            return text if len(text) <= width else b"*" * width
        kind, width = self.fields[token]
        raw = record[token]
        if kind in "NFI":
            return float(raw or 0)
        text = (raw or "").encode(ENCODING) if isinstance(raw, str) else bytes(raw or b"")
        return text.ljust(width, b" ")


def values_of(table):
    """Records as lists of texts, as the manifests write them."""
    rows = []
    for record in table:
        row = []
        for field in table.fields:
            value = record[field.name]
            if value is None:
                row.append("")
            elif isinstance(value, float) and value.is_integer():
                row.append(str(int(value)))
            else:
                row.append(str(value).rstrip(" "))
        rows.append(row)
    return rows


def dump_with_dbf_dump(path):
    output = subprocess.run(["dbf_dump", "--fs", "\x01", "--rs", "\x02\n", str(path)],
                            check=True, capture_output=True).stdout
    rows = []
    for line in output.split(b"\x02\n"):
        if line:
            rows.append([v.decode(ENCODING).rstrip(" ") for v in line.split(b"\x01")])
    return rows


def dump_tag(cdx, tag, numeric):
    kind = "num" if numeric else "char"
    result = subprocess.run(["index_dump", "--type=" + kind, "--tag=" + tag, str(cdx)],
                            capture_output=True)
    if result.returncode != 0:
        raise AssertionError("index_dump %s %s: %s" % (cdx.name, tag, result.stderr.decode(errors="replace")))
    entries = []
    for line in result.stdout.split(b"\n"):
        if not line:
            continue
        key, recno = line.rsplit(b" ", 1)
        entries.append((float(key) if numeric else key, int(recno)))
    return entries


def check_table(folder, name, expected_rows, tags, problems):
    path = folder / name
    table = dbfread.DBF(str(path), encoding=ENCODING, load=True)
    if table.deleted:
        problems.append("%s: %d deleted records left in the file" % (name, len(table.deleted)))
    rows = values_of(table)
    if expected_rows is not None and rows != expected_rows:
        problems.append("%s: dbfread read %d records unlike the %d written (first difference: %s)" % (
            name, len(rows), len(expected_rows),
            next(((a, b) for a, b in zip(rows, expected_rows) if a != b), "count")))
    dumped = dump_with_dbf_dump(path)
    if dumped != rows:
        problems.append("%s: dbf_dump and dbfread disagree (%d against %d records; %s)" % (
            name, len(dumped), len(rows), next(((a, b) for a, b in zip(dumped, rows) if a != b), "count")))
    fields = {f.name.upper(): (f.type, f.length) for f in table.fields}
    cdx = path.with_suffix(".CDX")
    for tag, numeric, expression in tags:
        evaluator = Evaluator(expression, fields)
        expected = []
        for recno, record in enumerate(table.records, start=1):
            key = evaluator.evaluate(record)
            expected.append((key if numeric else key.rstrip(b" "), recno))
        expected.sort(key=lambda e: (e[0], e[1]))
        try:
            dumped_keys = dump_tag(cdx, tag, numeric)
        except AssertionError as error:
            problems.append(str(error))
            continue
        if dumped_keys != expected:
            first = next(((a, b) for a, b in zip(dumped_keys, expected) if a != b), "count")
            problems.append("%s tag %s: index_dump gave %d entries unlike the %d expected (%s)" % (
                name, tag, len(dumped_keys), len(expected), first))
    return len(rows)


def main(manifest_path):
    manifest = Path(manifest_path)
    folder = manifest.parent
    problems = []
    tables = []
    for line in manifest.read_text(encoding="ascii").splitlines():
        parts = line.split(" ")
        if parts[0] == "table":
            tables.append([parts[1], None, []])
        elif parts[0] == "record":
            if tables[-1][1] is None:
                tables[-1][1] = []
            tables[-1][1].append([bytes.fromhex(v).decode(ENCODING) for v in parts[1:]])
        elif parts[0] == "tag":
            tables[-1][2].append((parts[1], parts[2] == "num", bytes.fromhex(parts[3]).decode(ENCODING)))
    checked = 0
    for name, rows, tags in tables:
        count = check_table(folder, name, rows, tags, problems)
        print("%s: %d records, %d tags read by dbfread, dbf_dump and index_dump" % (name, count, len(tags)))
        checked += 1 + len(tags)
    for problem in problems:
        print("MISMATCH: " + problem)
    print("%d passed, %d failed" % (checked - len(problems), len(problems)))
    return 1 if problems or not tables else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
