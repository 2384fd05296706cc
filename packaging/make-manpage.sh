#!/bin/sh
# Writes the manual page orvane.6 from the program's own --help, so that the two list the same options and
# script commands. Usage: make-manpage.sh PROGRAM VERSION OUTPUT
#
# --help is read as: a "Usage:" line; blocks parted by blank lines; in a block, an indented line is one
# entry ("  USAGE  TEXT", the text from the second run of spaces on), a line at the margin is prose, and a
# block's first prose line names a subsection up to its first colon.
set -eu
program=$1 version=$2 output=$3

"$program" --help | awk -v version="$version" '
# Roff: a backslash printed as such, every hyphen a minus (options are copied from the page), no line
# starting with a control character.
function roff(text) {
    gsub(/\\/, "\\e", text)
    gsub(/-/, "\\-", text)
    sub(/^[.'\'']/, "\\\\\\&&", text)
    return text
}
# An entry: value names (from a capital on) and [options] in italics, the other words in bold.
function usage(text,    words, n, i, out) {
    n = split(text, words, " ")
    for (i = 1; i <= n; i++) {
        out = out (i > 1 ? " " : "") (i > 1 && words[i] ~ /^[A-Z[]/ ? "\\fI" : "\\fB") roff(words[i]) "\\fR"
    }
    return out
}
BEGIN {
    print ".TH ORVANE 6 \"\" \"orvane " version "\" \"Games\""
    print ".SH NAME"
    print "orvane \\- Orvane Coloring Book, a colouring game for young children"
}
NR == 1 {
    sub(/^Usage: */, "")
    print ".SH SYNOPSIS"
    print usage($0)
    print ".SH DESCRIPTION"
    print "A child picks one of fifty line\\-art pages and colours its parts with a finger (the mouse), in"
    print "glitter, pattern and shape textures. Without options the app opens in a window on its splash"
    print "screen; Escape is the Back key. The options below also run it without a window, for tests and"
    print "for drawing its artwork."
    print ".SH OPTIONS"
    next
}
/^$/ { fresh = 1; next }
/^  / {
    line = substr($0, 3)
    if (match(line, /  +/)) {
        print ".TP"
        print usage(substr(line, 1, RSTART - 1))
        print roff(substr(line, RSTART + RLENGTH))
    } else {
        print roff(line)
    }
    fresh = 0
    next
}
{
    line = $0
    if (fresh && match(line, /:( |$)/)) {
        print ".SS \"" roff(substr(line, 1, RSTART - 1)) "\""
        line = substr(line, RSTART + RLENGTH)
    }
    if (line != "") {
        print (fresh ? ".PP\n" : "") roff(line)
    }
    fresh = 0
}
END {
    print ".SH FILES"
    print ".TP"
    print ".I /usr/share/orvane"
    print "The install folder, read only: \\fIshare/orvane\\fR beside the program'"'"'s \\fIbin\\fR folder, so"
    print "\\fI~/.local/share/orvane\\fR for a program in \\fI~/.local/bin\\fR (\\fB\\-\\-data\\fR chooses another)."
    print ".TP"
    print ".I $XDG_DATA_HOME/orvane"
    print "Private storage (by default \\fI~/.local/share/orvane\\fR): the pictures coloured so far, the"
    print "settings and the answers to the consent and gallery questions (\\fB\\-\\-storage\\fR chooses another)."
}
' >"$output.new"
mv "$output.new" "$output"
