#!/bin/sh
# Loading benchmarks against gnuplot reading the same files into a plot of the same points
# (terminal "unknown": the data are read and plotted, nothing is rendered). Each case is a series
# of paired runs (../export/paired.py: both programs in turn on the same pinned cores, whole
# processes, medians). Not part of the tests.
#   bench/loading/run.sh [DATA_FOLDER]        (CPUS=2,3 the cores to pin to)
set -eu
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
DATA=${1:-/tmp/quendal-bench}
BUILD="$ROOT/build-release"
CPUS=${CPUS:-2,3}

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENDAL_SANITIZE=OFF -DQUENDAL_TESTS=OFF >/dev/null
cmake --build "$BUILD" --target quendal_engine platform_os2 grelan >/dev/null
g++ -O2 -std=c++20 -I"$ROOT" "$ROOT/bench/loading/load_graph.cpp" \
    "$BUILD/lib/static/libquendal_engine.a" "$BUILD/lib/static/libplatform_os2.a" \
    -L"$BUILD/lib" -Wl,-rpath,"$BUILD/lib" -lgrelan -lplplot -lpthread -lrt -o "$BUILD/load_graph"
python3 "$ROOT/bench/loading/make_data.py" "$DATA"
cd "$DATA"

LOAD="$BUILD/load_graph"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
bench() { # title, runs, our arguments, gnuplot script
    echo "== $1"
    # shellcheck disable=SC2086
    "$LOAD" $3
    # shellcheck disable=SC2086
    python3 "$ROOT/bench/export/paired.py" --runs "$2" --cpus "$CPUS" -- "$LOAD" $3 -- gnuplot -e "set terminal unknown; $4"
}

bench "int16, 48,000,000 samples, step 1" 5 "int16 recording.i16 1" \
    "plot 'recording.i16' binary format='%int16' using 0:1 every 1 with lines"
bench "int16, 48,000,000 samples, step 480" 11 "int16 recording.i16 480" \
    "plot 'recording.i16' binary format='%int16' using 0:1 every 480 with lines"
bench "complex128, 4,194,304 points, transform 4 (unwrapped phase)" 5 "complex128 spectrum.c128 4" \
    "plot 'spectrum.c128' binary format='%float64%float64' using 0:(atan2(\$2,\$1)) with lines"
bench "complex128, 4,194,304 points, transform 6 (dB20)" 5 "complex128 spectrum.c128 6" \
    "plot 'spectrum.c128' binary format='%float64%float64' using 0:(20*log10(sqrt(\$1*\$1+\$2*\$2))) with lines"
bench "ASCII logger, 1,000,000 rows x 6 columns, 2 read, CRLF, header, comments" 11 "ascii logger.asc" \
    "plot 'logger.asc' using 1:2 with lines"
bench "ASCII, 1,000,000 rows x 2 columns" 11 "ascii two-columns.asc" \
    "plot 'two-columns.asc' using 1:2 with lines"
# The process floor: a graph of four values.
printf '1 2\n3 4\n5 6\n7 8\n' > tiny.asc
echo "== floor"
"$LOAD" ascii tiny.asc
python3 "$ROOT/bench/export/paired.py" --runs 11 --cpus "$CPUS" -- "$LOAD" ascii tiny.asc -- "$LOAD" ascii tiny.asc
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
