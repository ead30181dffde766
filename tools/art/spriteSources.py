"""The one writer of .sprites sources, for both drawing kits (pixels for the tiles, spritekit for
the rest): a comment header, then palettes, sprites and lists, one blank line apart.
"""
import os

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
# KW_ART_OUT writes elsewhere, so that a check can compare a fresh run with the committed files.
ART_DIR = os.environ.get('KW_ART_OUT') or os.path.join(REPO, 'src', 'content', 'art')


def comment_lines(lines):
    return ['# ' + line if line else '#' for line in lines]


def palette_block(name, entries):
    """entries: (key, '#RGB' or '#RGBA') pairs, in order."""
    return '\n'.join(['palette ' + name] + ['%s %s' % entry for entry in entries] + ['end'])


def sprite_block(name, palette, rows, wide=False, pivot=None, comment=None):
    """rows: strings of palette keys, '.' transparent."""
    head = 'sprite %s %s %dx%d' % (name, palette, len(rows[0]), len(rows))
    if wide:
        head += ' wide'
    if pivot is not None:
        head += ' pivot %g %g' % pivot
    return '\n'.join(comment_lines([comment] if comment else []) + [head] + list(rows))


def list_block(name, names, comment=None):
    return '\n'.join(comment_lines([comment] if comment else []) + ['list ' + name] + list(names) + ['end'])


def write(filename, header, blocks):
    """Writes ART_DIR/FILENAME: the header lines as comments, then the blocks."""
    path = os.path.join(ART_DIR, filename)
    os.makedirs(ART_DIR, exist_ok=True)
    with open(path, 'w') as f:
        f.write('\n\n'.join(['\n'.join(comment_lines(header))] + list(blocks)) + '\n')
    return path
