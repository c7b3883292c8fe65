"""The text the side-by-side benchmarks measure on: words and lines of
varied length from a fixed seed, so that every run sees the same bytes and
no two neighbouring lines share more than chance gives (a renderer that
redraws only changed cells gains nothing a real text would not give it)."""
import random

WORDS = ("the a of and to in is it that was for on are with as his they be at one have this from or had by "
         "word but what some we can out other were all there when up use your how said an each she which do "
         "their time if will way about many then them write would like so these her long make thing see him "
         "two has look more day could go come did number sound no most people my over know water than call "
         "first who may down side been now find any new work part take get place made live where after back "
         "little only round man year came show every good me give our under name very through just form "
         "sentence great think say help low line differ turn cause much mean before move right boy old too "
         "same tell does set three want air well also play small end put home read hand port large spell add "
         "even land here must big high such follow act why ask men change went light kind off need house "
         "picture try us again animal point mother world near build self earth father").split()


def lines(count, seed=26, width=79):
    """count lines of 0 to width characters: a few empty, a few indented."""
    rng = random.Random(seed)
    out = []
    for _ in range(count):
        roll = rng.random()
        if roll < 0.08:
            out.append("")
            continue
        target = rng.randint(3, width)
        line = "    " if roll < 0.2 else ""
        while True:
            w = rng.choice(WORDS)
            if rng.random() < 0.1:
                w = w.capitalize() + rng.choice(",.;:")
            if len(line) + len(w) + 1 > target:
                break
            line += (" " if line and not line.endswith(" ") else "") + w
        out.append(line.rstrip() or rng.choice(WORDS))
    return out


def write_text(path, count, seed=26):
    with open(path, "w") as f:
        f.write("\n".join(lines(count, seed)) + "\n")


def write_bytes(path, size, seed=26):
    """At least size bytes of varied lines, some of them coloured and some
    with characters outside ASCII, as a shell's output has them."""
    rng = random.Random(seed)
    block = []
    for n, text in enumerate(lines(5000, seed)):
        if rng.random() < 0.15:
            text = "\x1b[3%dm%s\x1b[0m" % (rng.randint(1, 7), text)
        elif rng.random() < 0.05:
            text = text[:70] + " \u2500\u20ac"
        block.append(text)
    data = ("\n".join(block) + "\n").encode()
    with open(path, "wb") as f:
        written = 0
        while written < size:
            f.write(data)
            written += len(data)
