# Thin wrapper around CMake. `make play` and `make test` install what is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
PACKAGE_BUILD ?= build-package
FUZZ_SECONDS ?= 60
FUZZ_CORES ?= 4
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_TYPE ?= RelWithDebInfo
# WERROR=ON turns warnings into errors (CI does).
WERROR     ?= OFF
# What `make tidy` gates: the whole game and the benchmarks.
TIDY_DIRS  ?= src bench
FORMAT_DIRS = src tests bench fuzz server

.PHONY: all deps configure build play server test test-asan test-kill fuzz bench stage-report package package-test format format-check tidy clean

all: build

deps:
	@./scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(CMAKE_TYPE) -DTUMBLESHOT_WERROR=$(WERROR) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the game: the tests and benchmarks build for `make test` and `make bench`.
play: configure
	@cmake --build $(BUILD) -j $(JOBS) --target tumbleshot
	@./$(BUILD)/tumbleshot $(ARGS)

# The games server on this machine, SQLite in $(BUILD)/server.db: `make play ARGS="--services-url
# http://127.0.0.1:8765"` talks to it. SERVER_ARGS adds options (see tumbleshot-server --help).
server: configure
	@cmake --build $(BUILD) -j $(JOBS) --target tumbleshot-server
	@./$(BUILD)/tumbleshot-server --listen 127.0.0.1:8765 --db sqlite:$(BUILD)/server.db $(SERVER_ARGS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure --no-tests=error -j $(JOBS)

test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTUMBLESHOT_SANITIZE=ON -DTUMBLESHOT_BUILD_BENCH=OFF \
		-DTUMBLESHOT_WERROR=$(WERROR) > /dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@ctest --test-dir $(ASAN_BUILD) --output-on-failure --no-tests=error -j $(JOBS)

# Not part of `make test`: the executable killed at random moments while it saves, KILLS times.
KILLS ?= 1000
test-kill: build
	@./$(BUILD)/tumbleshot_kill_test $(KILLS)

# Not part of `make test`: libFuzzer on every reader, FUZZ_SECONDS each, FUZZ_CORES targets at a time.
fuzz:
	@./scripts/install-deps fuzz
	@cmake -S fuzz -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@./scripts/run-fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_CORES)

bench: build
	@./scripts/run-benchmarks $(BUILD)

# Not part of `make test`: every stage measured by the solver (docs/stages.md), about a minute.
stage-report: configure
	@cmake --build $(BUILD) -j $(JOBS) --target tumbleshot
	@mkdir -p $(BUILD)/stage-report-data
	@./$(BUILD)/tumbleshot --stage-report --data-dir $(BUILD)/stage-report-data

# The .deb, from a build of the game and its games server alone (no tests, no benchmarks), into $(PACKAGE_BUILD)/.
package: deps
	@cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DTUMBLESHOT_BUILD_TESTS=OFF \
		-DTUMBLESHOT_BUILD_BENCH=OFF -DTUMBLESHOT_WERROR=$(WERROR) > /dev/null
	@cmake --build $(PACKAGE_BUILD) -j $(JOBS) --target tumbleshot tumbleshot-server tumbleshot_share
	@cd $(PACKAGE_BUILD) && cpack -G DEB

# Not part of `make test`: unpacks the .deb into a clean folder, validates its desktop entry and
# metainfo, and plays stage 0-0 from a kept script with the installed game; then installs it with
# dpkg -i into a second clean root, plays 0-0 from there and removes it.
package-test: package
	@./scripts/package-test $(PACKAGE_BUILD)

format:
	@find $(FORMAT_DIRS) -name '*.cpp' -o -name '*.h' | xargs clang-format -i

# Fails, naming the files, when clang-format would change anything.
format-check:
	@find $(FORMAT_DIRS) -name '*.cpp' -o -name '*.h' | sort | xargs clang-format --dry-run --Werror

# clang-tidy with the root .clang-tidy over TIDY_DIRS; any finding fails. Reads the build's
# compile_commands.json (configuring once if there is none yet).
tidy:
	@test -f $(BUILD)/compile_commands.json || $(MAKE) --no-print-directory configure
	@find $(TIDY_DIRS) -name '*.cpp' | sort | xargs -P $(JOBS) -n 4 clang-tidy -p $(BUILD) --quiet \
		--warnings-as-errors='*' 2>/dev/null

clean:
	@rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(PACKAGE_BUILD)
