# The broken JPEG is silent on screen but named on standard error.
grep -q broken "$1/stderr.log"
