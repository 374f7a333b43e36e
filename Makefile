# Set-up, build and test in one step each.
#   make run   installs what is missing, builds the two programs (no tests), starts config in a scratch folder
#   make test  installs what is missing, builds with sanitizers (benchmarks too), runs every test
#   make bench builds the benchmarks of bench/ in release mode

# The programs need the first line; the tests and benchmarks the second too.
RUN_PACKAGES := cmake g++ make libucl-dev
PACKAGES := $(RUN_PACKAGES) libgtest-dev libgmock-dev libbenchmark-dev
BUILD_RUN := build
BUILD_TEST := build-test
JOBS := $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test deps deps-run build bench clean

# Installs with apt-get the packages of the list that are missing.
define install_missing
	@missing=""; \
	for p in $(1); do \
	  dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  SUDO=""; [ "$$(id -u)" -ne 0 ] && SUDO=sudo; \
	  $$SUDO apt-get update && $$SUDO apt-get install -y $$missing; \
	fi
endef

deps:
	$(call install_missing,$(PACKAGES))

deps-run:
	$(call install_missing,$(RUN_PACKAGES))

build: deps-run
	cmake -S . -B $(BUILD_RUN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZVK_TESTS=OFF -DZVK_BENCH=OFF
	cmake --build $(BUILD_RUN) -j $(JOBS) --target config fardox

run: build
	@mkdir -p $(BUILD_RUN)/scratch
	@cd $(BUILD_RUN)/scratch && ../exe/config/config -cc

test: deps
	cmake -S . -B $(BUILD_TEST) -DCMAKE_BUILD_TYPE=Debug -DZVK_SANITIZE=ON -DZVK_BENCH=ON
	cmake --build $(BUILD_TEST) -j $(JOBS)
	cd $(BUILD_TEST) && ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DZVK_BENCH=ON -DZVK_TESTS=OFF
	cmake --build build-bench -j $(JOBS)

clean:
	rm -rf $(BUILD_RUN) $(BUILD_TEST) build-bench
