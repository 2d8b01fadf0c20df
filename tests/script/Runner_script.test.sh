#!/bin/bash
# zarvo-script on script files: the variables a run leaves, the error of a failing run
# (exit 1, the variables made before it still printed), the step and time limits, the
# tokens and the tree.
source "$(dirname "$0")/Comprueba_script.sh" "$1"
lanza() { local f="$1"; shift; "$bin/zarvo-script" "$@" "$f"; }

check "variables sorted by name" 0 \
    $'var i num 3.00000000\nvar s text ab5\nvar x num 14.00000000' \
    $'x = 2 + 3 * 4; s = "ab";\n// a comment\ns << 5;\nfor (i = 0; i < 3; i++) { };' run
check "error after the first statement" 1 \
    $'var x num 1.00000000\nerror: Unknown variable \'y\' (line 1)' \
    'x = 1; z = y;' run
check "statement without semicolon" 1 'error: Unknown token to execute' 'x = 1' run
check "endless loop stopped by the step limit" 1 $'var i num 50.00000000\nerror: Script stopped: it ran more than its limit of 100 steps' \
    'i = 0; while (1) { i++; };' run --max-steps 100
check "endless loop stopped by the time limit" 1 'error: Script stopped: it ran more than its limit of 0.2 seconds' 'while (1) { };' run --timeout 0.2
check "tree and user functions" 0 $'{} linea if () x > 1 {} linea y = 2 else {} linea y = 3 functions function decl f  {} function decl g  a {} linea return () a\nfunction f\nfunction g' \
    'function f() { }; if (x > 1) { y = 2; } else y = 3; function g(a) { return (a); };' tree
check "tokens" 0 $'word x\n+=\nnum .5\n;\n"string" a b' 'x += .5; "a b"' tokens
# A lexical error leaves the runs cut so far, not yet classified.
check "tokens as far as cut" 1 $'alfanum x\nalfanum =\nerror: Syntax Error' 'x = "open' tokens
check "tree as far as built" 1 $'{} {} a = 1 ; ; (\nerror: Syntax Error' '{ a = 1; }; (' tree
check "usage" 1 'error: usage: run FILE|- [--max-steps N] [--timeout S] [--downloaded] [--app [--open FILE]... [--size WxH]]' '' run --max-steps 0
check "usage of the time limit" 1 'error: usage: run FILE|- [--max-steps N] [--timeout S] [--downloaded] [--app [--open FILE]... [--size WxH]]' '' run --timeout -1

# Bad input ends with an error, never with a crash (the test build has the sanitizers).
check "recursion 10,000 deep" 1 $'var n num 199.00000000\nerror: Script too deeply nested (line 1)' \
    'function f(n) { if (n < 10000) { f(n + 1); }; }; f(0);' run
brackets="$(printf '%*s' 100000 '' | tr ' ' '(')1$(printf '%*s' 100000 '' | tr ' ' ')')"
check "100,000 nested brackets" 1 'error: Script too deeply nested' "x = $brackets;" run
blocks="$(printf '%*s' 100000 '' | tr ' ' '{')$(printf '%*s' 100000 '' | tr ' ' '}')"
check "100,000 nested blocks" 1 'error: Script too deeply nested' "$blocks;" run
check "unterminated string" 1 'error: Syntax Error (line 1)' 'x = 1; s = "abc' run
check "unterminated comment ends the text" 0 'var x num 1.00000000' 'x = 1; /* y = 2;' run

# Standard input stands for the file.
actual="$(printf 'a = "x" + "y";' | "$bin/zarvo-script" run - 2>&1)"
[ "$actual" = 'var a text xy' ] || { echo "FAIL standard input: $actual"; fails=1; }

exit $fails
