"""Writers of the Windows file formats the resource compiler takes: 24-bit
BMP, ICO and CUR with 32-bit colour and an AND mask, an uncompressed 8-bit
AVI for the animation control, and 16-bit PCM WAV."""
import struct

from PIL import Image


def write_bmp(path, image):
    """A bottom-up 24-bit DIB with a plain BITMAPINFOHEADER."""
    image = image.convert("RGB")
    width, height = image.size
    stride = (width * 3 + 3) & ~3
    rows = []
    raw = image.tobytes()
    for y in range(height - 1, -1, -1):
        row = bytearray(raw[y * width * 3:(y + 1) * width * 3])
        row[0::3], row[2::3] = row[2::3], row[0::3]  # RGB -> BGR
        rows.append(bytes(row) + b"\0" * (stride - width * 3))
    pixels = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + pixels)


def _icon_dib(image):
    """The DIB of one icon image: 32-bit BGRA rows and a 1-bit AND mask, both
    bottom-up, with the height doubled as icons require."""
    image = image.convert("RGBA")
    width, height = image.size
    colour = []
    mask_stride = ((width + 31) // 32) * 4
    mask = []
    for y in range(height - 1, -1, -1):
        bits = bytearray(mask_stride)
        for x in range(width):
            r, g, b, a = image.getpixel((x, y))
            colour.append(struct.pack("<BBBB", b, g, r, a))
            if a < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask.append(bytes(bits))
    info = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    return info + b"".join(colour) + b"".join(mask)


def _write_group(path, kind, entries):
    """entries: (image, plane-or-hotspot-x, bits-or-hotspot-y)."""
    blobs = [_icon_dib(image) for image, _, _ in entries]
    out = struct.pack("<HHH", 0, kind, len(entries))
    offset = 6 + 16 * len(entries)
    for (image, a, b), blob in zip(entries, blobs):
        w, h = image.size
        out += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, a, b, len(blob), offset)
        offset += len(blob)
    with open(path, "wb") as handle:
        handle.write(out + b"".join(blobs))


def write_ico(path, images):
    _write_group(path, 1, [(image, 1, 32) for image in images])


def write_cur(path, image, hotspot):
    _write_group(path, 2, [(image, hotspot[0], hotspot[1])])


def _chunk(tag, data):
    pad = b"\0" if len(data) % 2 else b""
    return tag + struct.pack("<I", len(data)) + data + pad


def _list(kind, chunks):
    body = kind + b"".join(chunks)
    return b"LIST" + struct.pack("<I", len(body)) + body


def write_avi(path, frames, frame_ms):
    """Uncompressed 8-bit frames sharing one palette, no sound: the clip kind
    the common controls' animation control plays."""
    width, height = frames[0].size
    # One palette for the whole clip, from all frames side by side.
    sheet = Image.new("RGB", (width, height * len(frames)))
    for i, frame in enumerate(frames):
        sheet.paste(frame, (0, i * height))
    quantised = sheet.quantize(colors=256, method=Image.Quantize.MEDIANCUT, dither=Image.NONE)
    palette = quantised.getpalette()[:768]
    palette += [0] * (768 - len(palette))
    stride = (width + 3) & ~3
    frame_size = stride * height
    movie = []
    for i in range(len(frames)):
        part = quantised.crop((0, i * height, width, (i + 1) * height))
        raw = part.tobytes()
        rows = [raw[y * width:(y + 1) * width] + b"\0" * (stride - width)
                for y in range(height - 1, -1, -1)]
        movie.append(b"".join(rows))
    usec = frame_ms * 1000
    avih = struct.pack("<IIIIIIIIII16x", usec, frame_size * 1000000 // usec, 0, 0x10,
                       len(frames), 0, 1, frame_size, width, height)
    strh = struct.pack("<4s4sIHHIIIIIIIIhhhh", b"vids", b"DIB ", 0, 0, 0, 0, usec, 1000000, 0,
                       len(frames), frame_size, 0xFFFFFFFF, 0, 0, 0, width, height)
    quads = b"".join(struct.pack("<BBBB", palette[k * 3 + 2], palette[k * 3 + 1], palette[k * 3],
                                 0) for k in range(256))
    strf = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, frame_size, 0, 0, 256,
                       256) + quads
    header = _list(b"hdrl", [_chunk(b"avih", avih),
                             _list(b"strl", [_chunk(b"strh", strh), _chunk(b"strf", strf)])])
    chunks = [_chunk(b"00db", data) for data in movie]
    movi = _list(b"movi", chunks)
    index = b""
    offset = 4
    for data in movie:
        index += struct.pack("<4sIII", b"00db", 0x10, offset, len(data))
        offset += 8 + len(data) + (len(data) % 2)
    body = b"AVI " + header + movi + _chunk(b"idx1", index)
    with open(path, "wb") as out:
        out.write(b"RIFF" + struct.pack("<I", len(body)) + body)


def write_wav(path, left, right, rate):
    """16-bit stereo PCM from two lists of samples in -1..1."""
    frames = bytearray()
    for l, r in zip(left, right):
        frames += struct.pack("<hh", int(max(-1.0, min(1.0, l)) * 32767),
                              int(max(-1.0, min(1.0, r)) * 32767))
    fmt = struct.pack("<HHIIHH", 1, 2, rate, rate * 4, 4, 16)
    body = b"WAVE" + _chunk(b"fmt ", fmt) + _chunk(b"data", bytes(frames))
    with open(path, "wb") as out:
        out.write(b"RIFF" + struct.pack("<I", len(body)) + body)
