"""Where two outputs part, line by line: shared by the comparisons of drivers and models."""


def first_difference(a, b):
    """The line number (1-based) and the two lines where the outputs part, or None; a side that
    ends first gives None for its line."""
    left, right = a.split(b"\n"), b.split(b"\n")
    for i in range(max(len(left), len(right))):
        x = left[i] if i < len(left) else None
        y = right[i] if i < len(right) else None
        if x != y:
            return i + 1, x, y
    return None
