# stderr names the script line whose file could not be written.
out=$1
grep -q "script line 3: dump-vars: cannot write .*/missing/vars.txt" "$out/stderr.log" ||
  { echo "stderr does not name script line 3:"; cat "$out/stderr.log"; exit 1; }
