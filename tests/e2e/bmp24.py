"""The 24-bit bottom-up BMPs x_grab writes, read as (width, height, rows of B G R bytes, top
row first), for the end-to-end checks and the window benchmark."""
import struct


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height = struct.unpack_from("<ii", data, 18)
    stride = (width * 3 + 3) & ~3
    return width, height, [data[offset + (height - 1 - y) * stride:][:width * 3] for y in range(height)]
