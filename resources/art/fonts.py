"""The typefaces of the artwork, found through fontconfig. Liberation ships
with the build's packages; DejaVu is the fallback."""
import functools
import os
import subprocess

from PIL import ImageFont

FACES = {
    "sans": ["Liberation Sans:regular", "DejaVu Sans:book"],
    "sans-bold": ["Liberation Sans:bold", "DejaVu Sans:bold"],
    "sans-bold-italic": ["Liberation Sans:bold:italic", "DejaVu Sans:bold:oblique"],
    "narrow-bold": ["Liberation Sans Narrow:bold", "DejaVu Sans Condensed:bold"],
    "serif-bold-italic": ["Liberation Serif:bold:italic", "DejaVu Serif:bold:italic"],
}


@functools.lru_cache(maxsize=None)
def path_of(face):
    for pattern in FACES[face]:
        family = pattern.split(":")[0]
        try:
            found = subprocess.run(["fc-match", "-f", "%{file}\n%{family}", pattern],
                                   capture_output=True, text=True, check=True).stdout
        except (OSError, subprocess.CalledProcessError):
            continue
        file, _, families = found.partition("\n")
        # fc-match always answers; take the answer only when it is the family asked for.
        if os.path.isfile(file) and family in families:
            return file
    raise SystemExit(f"no font for '{face}': install fonts-liberation")


@functools.lru_cache(maxsize=None)
def load(face, size):
    return ImageFont.truetype(path_of(face), int(round(size)))
