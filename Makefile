# radkit: `make test` builds and runs every test, `make run` builds the programs and
# starts the editor in a demo working directory. Both set up a fresh Debian machine first.

BUILD     ?= build
BENCH_DIR ?= build-release
JOBS      ?= $(shell nproc 2>/dev/null || echo 4)
# Ninja when present, chosen when a build directory is first configured: a
# directory keeps the generator it was made with (the first run on a fresh
# machine configures before ninja is installed).
generator = $$([ -f $(1)/CMakeCache.txt ] || ! command -v ninja >/dev/null 2>&1 || echo "-G Ninja")
DEB_PKGS  := cmake g++ make ninja-build pkg-config libncurses-dev libgtest-dev tmux clang libclang-rt-dev

.PHONY: all deps configure programs build test run bench clean

all: build

# Installs what the build needs when it is missing (as root), else says what to run.
deps:
	@missing=""; \
	command -v cmake >/dev/null 2>&1 || missing="$$missing cmake"; \
	command -v g++ >/dev/null 2>&1 || missing="$$missing g++"; \
	command -v tmux >/dev/null 2>&1 || missing="$$missing tmux"; \
	[ -f /usr/include/ncurses.h ] || missing="$$missing libncurses-dev"; \
	[ -d /usr/include/gtest ] || missing="$$missing libgtest-dev"; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $(DEB_PKGS); \
	  else \
	    echo "Missing:$$missing. Run as root: apt-get install -y $(DEB_PKGS)"; exit 1; \
	  fi; \
	fi

configure: deps
	@cmake -S . -B $(BUILD) $(call generator,$(BUILD)) -DCMAKE_BUILD_TYPE=Debug >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The programs, their help texts and the demo's tools only: no test, no benchmark.
programs: configure
	@cmake --build $(BUILD) -j $(JOBS) --target radkit_programs

# The editor in build/demo/work, with a simulated radio on build/demo/COM1 while it runs.
run: programs
	@sh tools/run_demo.sh "$(abspath $(BUILD))/bin" "$(abspath $(BUILD))/demo"

bench: deps
	@if [ ! -f /usr/include/benchmark/benchmark.h ]; then \
	  if [ "$$(id -u)" = 0 ]; then apt-get update -qq && apt-get install -y -qq libbenchmark-dev; \
	  else echo "Run as root: apt-get install -y libbenchmark-dev"; exit 1; fi; \
	fi
	@cmake -S . -B $(BENCH_DIR) $(call generator,$(BENCH_DIR)) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
	@cmake --build $(BENCH_DIR) -j $(JOBS)
	@for b in $(BENCH_DIR)/bench/bench_*; do [ -x "$$b" ] && "$$b" || exit 1; done

clean:
	rm -rf $(BUILD) $(BENCH_DIR)
