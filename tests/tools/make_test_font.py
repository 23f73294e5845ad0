#!/usr/bin/python3
"""Makes a test font from an installed one with fontTools: renamed, with glyphs cut from its
character map, with or without what marks it as a Japanese face.

  make_test_font.py SOURCE OUT [--family NAME] [--sjis-family NAME] [--mac-sjis-family NAME]
                    [--cut TEXT] [--kana] [--jis-code-page] [--no-japanese]

--family        the family name in Windows English and Japanese records (UTF-16)
--sjis-family   the family name in a Windows Shift-JIS record (platform 3, encoding 2)
--mac-sjis-family  the family name in a Macintosh Japanese record (platform 1, encoding 1)
--cut TEXT      the characters of TEXT are taken out of the character map
--kana          maps U+3042 (a kana) to the glyph of "A"
--jis-code-page sets the JIS code page bit of the OS/2 table
--no-japanese   clears the JIS code page bit and takes every kana out of the character map
"""
import argparse

from fontTools.ttLib import TTFont
from fontTools.ttLib.tables._n_a_m_e import NameRecord


def set_family(font, records):
    name = font["name"]
    name.names = [n for n in name.names if n.nameID not in (1, 4, 16, 17)]
    for platform, encoding, language, raw in records:
        record = NameRecord()
        record.nameID = 1
        record.platformID = platform
        record.platEncID = encoding
        record.langID = language
        record.string = raw
        name.names.append(record)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("source")
    parser.add_argument("out")
    parser.add_argument("--family")
    parser.add_argument("--sjis-family")
    parser.add_argument("--mac-sjis-family")
    parser.add_argument("--cut", default="")
    parser.add_argument("--kana", action="store_true")
    parser.add_argument("--jis-code-page", action="store_true")
    parser.add_argument("--no-japanese", action="store_true")
    args = parser.parse_args()

    font = TTFont(args.source)
    records = []
    if args.family:
        records.append((3, 1, 0x409, args.family.encode("utf-16-be")))
        records.append((3, 1, 0x411, args.family.encode("utf-16-be")))
    if args.sjis_family:
        # Each character in a 16-bit unit: a one-byte character with a zero high byte.
        raw = b""
        for ch in args.sjis_family:
            b = ch.encode("cp932")
            raw += (b"\0" + b) if len(b) == 1 else b
        records.append((3, 2, 0x411, raw))
    if args.mac_sjis_family:
        records.append((1, 1, 11, args.mac_sjis_family.encode("cp932")))
    if records:
        set_family(font, records)

    cut = {ord(c) for c in args.cut}
    if args.no_japanese:
        cut |= set(range(0x3040, 0x3100)) | set(range(0xFF61, 0xFFA0))
        font["OS/2"].ulCodePageRange1 &= ~(1 << 17)
    if args.jis_code_page:
        os2 = font["OS/2"]
        if os2.version < 1:
            os2.version = 1
            os2.ulCodePageRange1 = 0
            os2.ulCodePageRange2 = 0
        os2.ulCodePageRange1 |= 1 << 17
    for table in font["cmap"].tables:
        if args.kana and table.isUnicode():
            table.cmap[0x3042] = table.cmap.get(0x41, ".notdef")
        for c in cut:
            table.cmap.pop(c, None)
    font.save(args.out)


if __name__ == "__main__":
    main()
