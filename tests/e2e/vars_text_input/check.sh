# The text typed while no box was open was only reported.
out=$1
grep -q "script line 2: no text input box is open to type into" "$out/stderr.log"
