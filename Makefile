# Set-up, build and test in one step each.
#   make run   installs what is missing, builds the two programs (no tests), starts config in a scratch folder
#   make test  installs what is missing, builds with sanitizers (benchmarks too), runs every test
#              (make test-build and make test-run do its two halves); it fails for a failed
#              set-up and for a skip that is not on the list of allowed skips
#              (tests/test_main.cpp), and lists the skipped tests with their reasons
#   make suite-cost  a fresh clone's CI (.ci/run: make build, make test), timed: wall time and
#              CPU-minutes of the programs' build, the test build and the tests, and the tests that
#              cost most
#   make bench builds the benchmarks of bench/ in release mode and runs them (BENCH_ARGS: e.g.
#              --benchmark_filter=Load)
#   make install  builds the two programs as make run does (unless build/ belongs to another user,
#              as under sudo: then it installs what build/ holds) and installs them into
#              $(DESTDIR)$(PREFIX)/bin, their manual pages into share/man/man1 and the README into
#              share/doc/zvk-config-tools under it (cmake --install); PREFIX is /usr/local unless given
#   make uninstall  removes what the last make install from build/ installed (build/install_manifest.txt)
#              and the folders it made, once empty; give it the DESTDIR and PREFIX of the install
#   make deb   builds the two programs as make run does and packs them into a Debian package in this
#              folder (packaging/make_deb.sh): install it with sudo apt install ./<package>.deb
#   make fuzz  builds the fuzz targets of tests/fuzz/ with clang and libFuzzer and runs
#              each for FUZZ_SECONDS (new inputs in build-fuzz/corpus, failing
#              ones in build-fuzz/crashes; add those to tests/fuzz/corpus/<target>);
#              FUZZ_TARGETS=<names> runs some of them, FUZZ_ARGS adds libFuzzer options
#   make cross builds the two programs as make run does, cross-builds them for arm64 and i386
#              (build-cross-<arch>, statically linked) and runs a smoke set of each under qemu-user
#              beside the native ones, comparing what they write byte for byte
#              (packaging/cross/smoke.sh); not part of make test

# The programs need the first line; the tests and benchmarks the second too.
RUN_PACKAGES := cmake g++ make libucl-dev
# The test build: clang (with its sanitizer runtimes) compiles with precompiled headers in about
# two thirds of the time of g++, whose precompiled headers cost more to load than they save; lld
# links in a third of the time of the default linker. The end-to-end tests of durable writes trace
# the programs (strace) and cut the power under them on a file system of their own (mkfs.ext4 of
# e2fsprogs, mount).
# The tests of the installation lint the manual pages (mandoc) and make the Debian package (dpkg-dev:
# dpkg-shlibdeps).
PACKAGES := $(RUN_PACKAGES) clang lld libclang-rt-dev libgtest-dev libgmock-dev libbenchmark-dev strace e2fsprogs \
  mount mandoc dpkg-dev
DEB_PACKAGES := dpkg-dev
PREFIX ?= /usr/local
DESTDIR ?=
BUILD_RUN := build
BUILD_TEST := build-test
BUILD_FUZZ := build-fuzz
FUZZ_PACKAGES := clang libclang-rt-dev
# Cross builds: Debian's cross compilers and the user-mode emulators of qemu on this machine, and
# libucl-dev (its static library) of each target architecture.
CROSS_ARCHS := arm64 i386
CROSS_PACKAGES := g++-aarch64-linux-gnu g++-i686-linux-gnu qemu-user-static
CROSS_ARCH_PACKAGES := libucl-dev
CROSS_EMULATOR_arm64 := qemu-aarch64-static
CROSS_EMULATOR_i386 := qemu-i386-static
# The targets are those of tests/fuzz/CMakeLists.txt (its one list).
FUZZ_TARGETS ?= $(shell sed -n 's/^set(ZVK_FUZZ_TARGETS \(.*\))$$/\1/p' tests/fuzz/CMakeLists.txt)
FUZZ_SECONDS ?= 60
# Largest input; the configuration file targets take whole files, some chunks of them stored raw.
FUZZ_MAX_LEN := 65536
FUZZ_MAX_LEN_CONFIG := 262144
# Seconds an input may take, a last resort. The command target finds the walks that do not end by
# their passes and output; the validation of its slowest inputs (many Ip resources, 20,000 lines
# printed) takes 4-6 s under the sanitizers alone and over 10 s on a busy machine, and an input may
# validate twice (VALIDATE or D TREE, then SAVE CONF): 120 s is five times that.
FUZZ_TIMEOUT := 60
FUZZ_TIMEOUT_COMMANDS := 120
# Further libFuzzer options (FUZZ_ARGS="-jobs=4 -workers=4").
FUZZ_ARGS ?=
# Scratch files of the targets (every save syncs its file) on a memory file system where there is one.
FUZZ_TMP := $(shell [ -w /dev/shm ] && echo /dev/shm || echo $${TMPDIR:-/tmp})
JOBS := $(shell nproc 2>/dev/null || echo 2)
# The tests start thousands of sanitized programs and are bound by memory more than by the
# processor: past one job for two cores they cost much more processor time and end hardly sooner.
TEST_JOBS := $(shell n=$$(nproc 2>/dev/null || echo 2); echo $$(( n / 2 > 1 ? n / 2 : 1 )))

.PHONY: run test test-build test-run suite-cost deps deps-run deb-deps fuzz-deps cross-deps build install uninstall \
  deb bench fuzz cross cross-host clean

# Installs with apt-get the packages of the list that are missing. A bare name counts as there when
# it is installed for this machine's own architecture (or for all): on a machine set up for cross
# builds it can name the packages of several architectures. A name with an architecture
# (libucl-dev:arm64) is that architecture's package.
define install_missing
	@arch=$$(dpkg --print-architecture); missing=""; \
	for p in $(1); do \
	  case $$p in (*:*) names=$$p ;; (*) names="$$p:$$arch $$p:all" ;; esac; \
	  for q in $$names; do \
	    [ "$$(dpkg-query -W -f='$${Status}' $$q 2>/dev/null)" = "install ok installed" ] && continue 2; \
	  done; \
	  missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  SUDO=""; [ "$$(id -u)" -ne 0 ] && SUDO=sudo; \
	  $$SUDO apt-get update && $$SUDO apt-get install -y $$missing; \
	fi
endef

# Adds to dpkg the architectures of the list that it does not know yet, for their packages.
define add_architectures
	@SUDO=""; [ "$$(id -u)" -ne 0 ] && SUDO=sudo; \
	for a in $(1); do \
	  if [ "$$a" != "$$(dpkg --print-architecture)" ] && ! dpkg --print-foreign-architectures | grep -qx "$$a"; then \
	    echo "Adding the architecture $$a"; $$SUDO dpkg --add-architecture $$a || exit 1; \
	  fi; \
	done
endef

deps:
	$(call install_missing,$(PACKAGES))

deps-run:
	$(call install_missing,$(RUN_PACKAGES))

fuzz-deps:
	$(call install_missing,$(RUN_PACKAGES) $(FUZZ_PACKAGES))

deb-deps:
	$(call install_missing,$(DEB_PACKAGES))

cross-deps:
	$(call add_architectures,$(CROSS_ARCHS))
	$(call install_missing,$(RUN_PACKAGES) $(CROSS_PACKAGES) \
	  $(foreach a,$(CROSS_ARCHS),$(addsuffix :$(a),$(CROSS_ARCH_PACKAGES))))

# The release builds use the flags of a Debian package build (packaging/debian_flags.cmake).
build: deps-run
	cmake -S . -B $(BUILD_RUN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZVK_TESTS=OFF -DZVK_BENCH=OFF -DZVK_DEBIAN_FLAGS=ON
	cmake --build $(BUILD_RUN) -j $(JOBS) --target config fardox

# A build run by root in a user's build folder would leave files there that the user can no longer
# replace: under sudo the programs are installed as that user built them.
install:
	@if [ -d $(BUILD_RUN) ] && [ "$$(stat -c %u $(BUILD_RUN))" != "$$(id -u)" ]; then \
	  echo "$(BUILD_RUN)/ belongs to another user: installing the programs it holds, not building them"; \
	else \
	  $(MAKE) --no-print-directory build; \
	fi
	DESTDIR="$(if $(DESTDIR),$(abspath $(DESTDIR)))" cmake --install $(BUILD_RUN) --prefix "$(PREFIX)"

uninstall:
	cmake -DBUILD_DIR=$(BUILD_RUN) "-DDESTDIR=$(if $(DESTDIR),$(abspath $(DESTDIR)))" "-DPREFIX=$(PREFIX)" \
	  -P packaging/uninstall.cmake

# dpkg-dev first: the build takes its flags from dpkg-buildflags.
deb: deb-deps
	$(MAKE) --no-print-directory build
	packaging/make_deb.sh $(BUILD_RUN) .

run: build
	@mkdir -p $(BUILD_RUN)/scratch
	@cd $(BUILD_RUN)/scratch && ../exe/config/config -cc

test: deps
	$(MAKE) --no-print-directory test-build test-run

# Line tables are the debug information that sanitizer reports and backtraces use. The test
# programs are linked as position-dependent executables: a sanitized program starts faster
# without its hundreds of thousands of relocations, and the tests start thousands of programs.
test-build:
	cmake -S . -B $(BUILD_TEST) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_BUILD_TYPE=Debug -DZVK_SANITIZE=ON -DZVK_BENCH=ON -DZVK_PCH=ON \
	  -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only -DCMAKE_C_FLAGS_DEBUG=-gline-tables-only \
	  "-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -no-pie"
	cmake --build $(BUILD_TEST) -j $(JOBS)

# A case fails for a failed set-up and for a skip whose reason is not
# on the list of allowed skips (tests/test_main.cpp); the run ends with the
# cases skipped and their reasons, from the lines their programs printed.
test-run:
	cd $(BUILD_TEST) && { ctest --output-on-failure -j $(TEST_JOBS); rc=$$?; \
	  skips=$$(sed -n 's/^Skip allowed: /  /p' Testing/Temporary/LastTest.log 2>/dev/null | sort); \
	  if [ -n "$$skips" ]; then echo "Skipped, with their reasons:"; echo "$$skips"; fi; \
	  exit $$rc; }

suite-cost:
	bench/suite_cost.sh

bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DZVK_BENCH=ON -DZVK_TESTS=OFF
	cmake --build build-bench -j $(JOBS) --target zvk_bench
	cd build-bench && TZ=UTC ./bench/zvk_bench $(BENCH_ARGS)

fuzz: fuzz-deps
	CC=clang CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZVK_SANITIZE=ON \
	  -DZVK_FUZZ=ON -DZVK_TESTS=OFF
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@failed=""; \
	for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(BUILD_FUZZ)/corpus/$$t $(BUILD_FUZZ)/crashes $(BUILD_FUZZ)/run/$$t; \
	  echo "== fuzz_$$t for $(FUZZ_SECONDS) s"; \
	  ( cd $(BUILD_FUZZ)/run/$$t && TMPDIR=$(FUZZ_TMP) ../../tests/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) \
	      -max_len=$$(case $$t in (config_*) echo $(FUZZ_MAX_LEN_CONFIG);; (*) echo $(FUZZ_MAX_LEN);; esac) \
	      -timeout=$$( [ $$t = config_commands ] && echo $(FUZZ_TIMEOUT_COMMANDS) || echo $(FUZZ_TIMEOUT) ) \
	      -rss_limit_mb=4096 -close_fd_mask=1 -print_final_stats=1 $(FUZZ_ARGS) \
	      -artifact_prefix=$(CURDIR)/$(BUILD_FUZZ)/crashes/$$t- \
	      $$( [ -f $(CURDIR)/tests/fuzz/$$t.dict ] && echo -dict=$(CURDIR)/tests/fuzz/$$t.dict ) \
	      $(CURDIR)/$(BUILD_FUZZ)/corpus/$$t $(CURDIR)/tests/fuzz/corpus/$$t ) || failed="$$failed $$t"; \
	done; \
	if [ -n "$$failed" ]; then echo "Fuzz targets that failed:$$failed (inputs in $(BUILD_FUZZ)/crashes)"; exit 1; fi

# The cross compilers and emulators named above are those of an amd64 machine.
cross-host:
	@[ "$$(dpkg --print-architecture)" = amd64 ] || \
	  { echo "make cross runs on an amd64 machine: its cross compilers and emulators are those of amd64"; exit 1; }

# Each architecture has its CMake toolchain file in packaging/cross; the programs link libucl's static
# library of that architecture.
cross: cross-host build cross-deps
	@for a in $(CROSS_ARCHS); do \
	  triplet=$$(sed -n 's/^set(CMAKE_LIBRARY_ARCHITECTURE \(.*\))$$/\1/p' packaging/cross/$$a.cmake); \
	  [ -f /usr/lib/$$triplet/libucl.a ] || { echo "No static libucl for $$a: /usr/lib/$$triplet/libucl.a is missing"; exit 1; }; \
	  echo "== Cross build for $$a in build-cross-$$a"; \
	  cmake -S . -B build-cross-$$a -DCMAKE_TOOLCHAIN_FILE=packaging/cross/$$a.cmake \
	    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZVK_TESTS=OFF -DZVK_BENCH=OFF && \
	  cmake --build build-cross-$$a -j $(JOBS) --target config fardox || exit 1; \
	done
	packaging/cross/smoke.sh $(BUILD_RUN) $(foreach a,$(CROSS_ARCHS),$(a):build-cross-$(a):$(CROSS_EMULATOR_$(a)))

clean:
	rm -rf $(BUILD_RUN) $(BUILD_TEST) $(BUILD_FUZZ) build-bench $(addprefix build-cross-,$(CROSS_ARCHS))
