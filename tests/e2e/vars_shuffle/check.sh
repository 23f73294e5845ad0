# Elements 1 to 10 hold each of 1 to 10 once; element 0 and the elements above 10 keep their values.
out=$1
iconv -f CP932 -t UTF-8 "$out/dealt.txt" | tr -d '\r' | awk '
  prev ~ /^カード:[0-9]+:$/ { split(prev, p, ":"); value[p[2]] = $0 }
  { prev = $0 }
  END {
    if (value[0] != 99 || value[11] != 77 || value[12] != 0) { print "elements 0, 11, 12 changed"; exit 1 }
    for (k = 1; k <= 10; ++k) {
      v = value[k]
      if (v < 1 || v > 10 || seen[v]++) { print "element " k " holds " v; exit 1 }
    }
  }'
