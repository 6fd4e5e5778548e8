#!/usr/bin/env python3
"""Makes Music Search updates for the end-to-end scenarios.

    make-update.py KIND OUT.zip RRGGBB LABEL

Every update holds a start page "msearch.smi" of the shipped page's size on
a background of the colour RRGGBB, with the text LABEL at the top and a
picture "badge.bmp" in the middle, whose colour is RRGGBB turned inside out
(each component 255 - c). KIND is one of
  good     the update as the service would send it;
  damaged  the same, with bytes of the page's packed data changed, so that
           its checksum fails when it is unpacked;
  hostile  the same, with one more entry named "../escaped.txt", which
           would land outside the folder it is unpacked into.
"""
import io
import struct
import sys
import zipfile

WIDTH, HEIGHT = 520, 248
BADGE = (200, 100, 120, 100)  # left, top, width, height


def page(color, label):
    left, top, width, height = BADGE
    return f"""<?xml version="1.0" encoding="windows-1252"?>
<smil>
  <head>
    <layout>
      <root-layout width="{WIDTH}" height="{HEIGHT}" background-color="#{color}"/>
      <region id="label" left="20" top="16" width="480" height="40" z-index="2"/>
      <region id="badge" left="{left}" top="{top}" width="{width}" height="{height}" z-index="1"/>
    </layout>
  </head>
  <body>
    <par>
      <img src="badge.bmp" region="badge"/>
      <smilText region="label" textFontFamily="Arial" textFontSize="24px"
                textFontWeight="bold" textColor="#FFFFFF">{label}</smilText>
    </par>
  </body>
</smil>
""".encode("cp1252")


def bmp(width, height, rgb):
    """An uncompressed 24-bit bottom-up BMP of one colour."""
    stride = (width * 3 + 3) // 4 * 4
    row = bytes((rgb[2], rgb[1], rgb[0])) * width + b"\0" * (stride - width * 3)
    pixels = row * height
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels


def inverse(color):
    rgb = bytes.fromhex(color)
    return tuple(255 - c for c in rgb)


def make(kind, color, label):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr("msearch.smi", page(color, label))
        archive.writestr("badge.bmp", bmp(BADGE[2], BADGE[3], inverse(color)))
        if kind == "hostile":
            archive.writestr("../escaped.txt", b"this must not leave the folder\n")
    data = bytearray(buffer.getvalue())
    if kind == "damaged":
        # The page is the first entry: change bytes in the middle of its data.
        name_length, extra_length = struct.unpack_from("<HH", data, 26)
        packed = struct.unpack_from("<I", data, 18)[0]
        start = 30 + name_length + extra_length + packed // 2
        for i in range(start, start + 4):
            data[i] ^= 0x5A
    return bytes(data)


def main():
    if len(sys.argv) != 5 or sys.argv[1] not in ("good", "damaged", "hostile"):
        raise SystemExit(__doc__)
    with open(sys.argv[2], "wb") as out:
        out.write(make(sys.argv[1], sys.argv[3], sys.argv[4]))


if __name__ == "__main__":
    main()
