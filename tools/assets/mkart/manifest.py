"""Every file the generator writes, gathered from the screen modules.

A picture entry is (name, module, function, args): the function returns a
Canvas. Another file's function writes the file itself."""

import importlib

PICTURE_MODULES = ("menu", "spa", "makeup", "closet", "fx", "loading")
OTHER_MODULES = ("fx", "sound", "loading")


def _load(names):
    return [importlib.import_module("mkart." + n) for n in names]


def pictures():
    out = []
    for m in _load(PICTURE_MODULES):
        if hasattr(m, "pictures"):
            out += m.pictures()
    names = [p[0] for p in out]
    dup = {n for n in names if names.count(n) > 1}
    assert not dup, "pictures listed twice: %s" % sorted(dup)
    return out


def others():
    out = []
    for m in _load(OTHER_MODULES):
        if hasattr(m, "others"):
            out += m.others()
    return out
