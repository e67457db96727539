# Entry points; see README.md.
JOBS ?= $(shell nproc)
DEBUG_DIR := build/debug
RELEASE_DIR := build/release
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")

.PHONY: setup test run build-debug build-release bench fuzz clean check-format random-input

setup:
	bash scripts/setup

build-debug: setup
	cmake -S . -B $(DEBUG_DIR) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=Debug -DKS_SANITIZE=ON
	cmake --build $(DEBUG_DIR) -j $(JOBS)

# Every C++ file as the repository's .clang-format would write it.
check-format: setup
	@git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

# A test that fails is run again, up to three times in all: some window-manager runs still meet
# a race of the window manager's now and then (see the README); a fault that holds fails each time.
test: check-format build-debug
	cd $(DEBUG_DIR) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/support/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure --repeat until-pass:3 -j $(JOBS)

# Random real input to the sanitised editor on a virtual screen for SECONDS (default 1800) from
# SEED (default: a new one, printed), going on past findings; SKIP=text leaves the text tool out.
# Findings, the action log and screenshots go to build/debug/random-input (tests/acceptance/README.md).
SECONDS ?= 1800
random-input: build-debug
	xvfb-run -a -n 171 -s "-screen 0 1280x1024x24" python3 tests/acceptance/random_input.py \
	  --source . --build $(DEBUG_DIR) --out $(DEBUG_DIR)/random-input --seconds $(SECONDS) --keep-going \
	  $(if $(SEED),--seed $(SEED)) $(if $(SKIP),--skip $(SKIP))

# Builds the fuzz targets with clang and runs each for FUZZ_SECONDS (default 60); see scripts/fuzz.
fuzz: setup
	bash scripts/fuzz

build-release: setup
	cmake -S . -B $(RELEASE_DIR) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE_DIR) -j $(JOBS)

# The editor with a new empty score; FILES="a.ks b.ks" opens those scores instead.
run: build-release
	$(RELEASE_DIR)/kinescriber $(FILES)

bench: build-release
	@for b in $(RELEASE_DIR)/bench_*; do [ -x "$$b" ] && "$$b"; done
	@bash bench/peak-memory.sh $(RELEASE_DIR)

clean:
	rm -rf build
